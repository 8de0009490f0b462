#pragma once
// The file operations behind the store's atomic replacements: writing a file durably
// and renaming one over another, and telling, after a failure, what it came down to.
// The store's writer thread calls them one at a time; tests derive from
// StoreFileSystem to make a chosen step fail. Implementations must be callable from the
// writer thread.

#include <QByteArray>
#include <QString>

#include "store/save_health.h"

class StoreFileSystem {
 public:
  virtual ~StoreFileSystem() = default;

  // Creates or truncates `path`, writes `bytes` and forces them to the disk before the
  // file is closed. Returns false and sets `error` on failure.
  virtual bool writeDurably(const QString& path, const QByteArray& bytes, QString& error);
  // Renames `from` to `to`, replacing `to` when it exists (a file or an empty folder
  // of that name). Returns false and sets `error` on failure.
  virtual bool rename(const QString& from, const QString& to, QString& error);
  // Why putting about `bytes` bytes into `folder` failed, judged from the folder (or,
  // when it does not exist, from its nearest existing parent): a place that is not a
  // folder, a read-only volume, no room, no permission, a folder that is not there, or
  // none of these.
  virtual SaveCause diagnose(const QString& folder, qint64 bytes);

  // The real file system.
  static StoreFileSystem& standard();
};
