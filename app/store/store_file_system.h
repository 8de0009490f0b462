#pragma once
// The file operations behind the store's atomic replacements: writing a file durably
// and renaming one over another. The store's writer thread calls them one at a time;
// tests derive from StoreFileSystem to make a chosen step fail. Implementations must
// be callable from the writer thread.

#include <QByteArray>
#include <QString>

class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;

  // Creates or truncates `path`, writes `bytes` and forces them to the disk before the
  // file is closed. Returns false and sets `error` on failure.
  virtual bool writeDurably(const QString& path, const QByteArray& bytes, QString& error);
  // Renames `from` to `to`, replacing `to` when it exists (a file or an empty folder
  // of that name). Returns false and sets `error` on failure.
  virtual bool rename(const QString& from, const QString& to, QString& error);

  // The real file system.
  static StoreFileSystem& standard();
};
