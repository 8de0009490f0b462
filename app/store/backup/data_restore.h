#pragma once
// Restoring a backup, from reading its file to the merged data on the disk, in the two
// places it happens: into the running program's store (the settings screen), and into
// a data folder no program is using (the command line). Both check the whole backup
// before anything is touched, keep a backup of the current data in the folder's
// "backups" folder first (so even a replaced setting or an older copy of a text can be
// had back), and write every changed file through the store's writer: each file is
// replaced atomically, and a file that cannot be written is kept and tried again like
// any other unsaved change. A backup that cannot be used changes nothing at all.

#include <QString>

#include "store/backup/backup_document.h"
#include "store/backup/restore_plan.h"

class AppStore;
class Clock;

struct RestoreOutcome {
  bool ok = false;
  // One line for the learner: what was restored, or why nothing was.
  QString message;
  RestorePreview preview;
};

namespace datarestore {

// The folder below the data folder that the copies made before a restore go to.
inline const QString kCopiesFolder = QStringLiteral("backups");

// Reads and checks the backup file at `path`. Throws BackupError, also when the file
// cannot be read at all.
BackupDocument readBackupFile(const QString& path);

// What `store` holds now, as a restore compares it.
DataSet currentData(const AppStore& store);

// Merges `backup` into `store` and saves the changed files. Waits for the store's
// pending writes first, so that the copy of the current data is what the store holds.
RestoreOutcome restoreIntoStore(AppStore& store, const BackupDocument& backup, bool includeSettings,
                                const QString& programVersion);

// Restores the backup file at `backupPath` into the data folder `folder`. Refuses when
// a copy of the program holds the folder's instance lock; holds it itself meanwhile.
RestoreOutcome restoreIntoFolder(const QString& folder, const QString& backupPath,
                                 bool includeSettings, Clock& clock,
                                 const QString& programVersion);

}  // namespace datarestore
