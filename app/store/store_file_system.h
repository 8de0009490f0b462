#pragma once
// The file operations behind the store's saves: writing a file durably, appending to
// one durably, renaming one over another, syncing a folder after a rename, and
// telling, after a failure, what it came down to. "Durably" means every byte was
// written and the system confirmed it is on the disk: a short write, a failed flush or
// a failed sync is a failure, never a success with less on the disk. The store's
// writer thread calls them one at a time; tests derive from StoreFileSystem to make a
// chosen step fail, down to a single write or sync call. Implementations must be
// callable from the writer thread.

#include <QByteArray>
#include <QString>

#include "store/save_health.h"

class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;

  // Creates or truncates `path`, writes `bytes` and forces them to the disk before the
  // file is closed. Returns false and sets `error` on failure; the file is then
  // incomplete and must not replace anything.
  virtual bool writeDurably(const QString& path, const QByteArray& bytes, QString& error);
  // Appends `bytes` to `path` (created when missing) and forces them to the disk. On
  // failure the file is cut back to its length before, so a later append starts on a
  // line of its own; returns false and sets `error`.
  virtual bool appendDurably(const QString& path, const QByteArray& bytes, QString& error);
  // Renames `from` to `to`, replacing `to` when it exists (a file or an empty folder
  // of that name). Returns false and sets `error` on failure.
  virtual bool rename(const QString& from, const QString& to, QString& error);
  // Forces the entries of `folder` (a rename, a new or removed file) to the disk.
  virtual bool syncFolder(const QString& folder, QString& error);
  // Why putting about `bytes` bytes into `folder` failed, judged from the folder (or,
  // when it does not exist, from its nearest existing parent): a place that is not a
  // folder, a read-only volume, no room, no permission, a folder that is not there, or
  // none of these.
  virtual SaveCause diagnose(const QString& folder, qint64 bytes);

  // The real file system.
  static StoreFileSystem& standard();

 protected:
  // The system calls under writeDurably and appendDurably, on an open descriptor: write
  // as write(2) does (it may write less than asked, or fail with -1 and errno), and
  // sync as fsync(2) does.
  virtual qint64 writeSome(int descriptor, const char* data, qint64 size);
  virtual bool syncFile(int descriptor);

 private:
  bool _writeAll(int descriptor, const QByteArray& bytes, QString& error);
};
