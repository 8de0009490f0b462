#pragma once
// The whole content of a file, read once by a parser. The file is mapped rather than
// copied where the system allows it: the parser reads the page cache directly and the
// heap never holds the file's megabytes. An empty file, or one the system cannot map, is
// read into memory instead. The bytes stay valid while the object lives.
//
// A mapping shows later changes to the file, so it suits only files that are replaced
// whole, never rewritten in place: the program's own content, and the learner's files,
// which the store always writes to a new file and renames over the old one.

#include <QByteArray>
#include <QFile>
#include <QString>

class MappedFile {
 public:
  // Whether the whole mapping is read in at once: right for a parser that reads every
  // byte, wasted on one that passes over parts (sections() maps those later).
  enum class ReadAhead { whole, none };

  explicit MappedFile(const QString& path, ReadAhead readAhead = ReadAhead::whole);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // False when the file could not be opened; errorString() then says why.
  bool isOpen() const { return _file.isOpen(); }
  QString errorString() const { return _file.errorString(); }
  const QByteArray& bytes() const { return _bytes; }

  // Part of the file, mapped on its own and not read ahead (read where the file cannot
  // be mapped); empty when that fails.
  QByteArray section(qint64 offset, qint64 size);
  // Gives up the whole file's bytes; sections stay.
  void releaseWhole();

 private:
  QFile _file;  // owns the mappings
  QByteArray _bytes;
  uchar* _whole = nullptr;  // the mapping behind _bytes, if any
};
