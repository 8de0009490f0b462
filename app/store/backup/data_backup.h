#pragma once
// Backing a data folder up into one ".typeloom-backup" file. The data files are read
// from the folder as they are on the disk (the store's writes replace each file whole,
// so every file read is a complete one); a file that the store itself could not load
// is left out and named, since a backup that carried it could never be restored. The
// backup file is written to a temporary file beside its target and renamed over it,
// so an existing file of that name is only replaced by a complete backup.

#include <QString>
#include <QStringList>

#include "store/backup/data_set.h"

struct FolderData {
  DataSet data;
  // Data files that exist but could not be read, with the reason: "records.json：…".
  QStringList unreadable;
};

struct BackupOutcome {
  bool ok = false;
  // One line for the learner: what the backup holds, or why it was not made.
  QString message;
  DataSet data;
};

namespace databackup {

// The data files of `folder` that the store could load.
FolderData readFolder(const QString& folder);

// Writes the backup of `folder` to `target`, made by `programVersion` at `now`.
BackupOutcome backUp(const QString& folder, const QString& target, qint64 now,
                     const QString& programVersion);

// "12 条记录、2 篇文章、3 篇书写、1 个词库、5 个错题、42 个按键的统计和设置".
QString describe(const DataSet& data);
// "键织备份-20261215-0930.typeloom-backup": a name for a backup made at `now`.
QString suggestedFileName(qint64 now);

}  // namespace databackup
