/*
 * Merges a backup into the learner's data, either through a running AppStore or directly in a data
 * folder. Both ways compute a RestorePlan from the current data, stop early if it changes no file,
 * and have keepCopy back up the present files before the plan is applied; a failed copy ends the
 * restore. restoreIntoFolder also holds the instance lock, writes the changed files itself and
 * waits to learn whether they were saved.
 */
#include "store/backup/data_restore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "services/clock.h"
#include "services/instance_lock.h"
#include "store/app_store.h"
#include "store/backup/data_backup.h"
#include "store/store_file_system.h"
#include "store/store_files.h"

namespace {

// Backs the current data of `folder` up into its copies folder (when there is any).
// Returns the problem, empty when the copy was made.
QString keepCopy(const QString& folder, qint64 now, const QString& programVersion) {
  // One known data file is enough to need a copy, even if it cannot be read. A fresh folder has
  // nothing to keep, and the empty result lets the restore go on.
  const bool empty = std::none_of(datafiles::names().cbegin(), datafiles::names().cend(),
                                  [&folder](const QString& name) {
                                    return QFileInfo::exists(folder + QLatin1Char('/') + name);
                                  });
  if (empty)
    return {};
  const QString copies = folder + QLatin1Char('/') + datarestore::kCopiesFolder;
  if (!QDir().mkpath(copies))
    return QStringLiteral("无法创建文件夹 ") + QDir::toNativeSeparators(copies);
  QString name = QStringLiteral("before-restore-") +
                 QDateTime::fromMSecsSinceEpoch(now / 1000)
                     .toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = copies + QLatin1Char('/') + name + backupformat::kExtension;
  // Two restores within one second would share a name, and backUp replaces an existing target.
  // With before-restore-20261215-093000 taken, the next copy ends in -2, then -3.
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = copies + QLatin1Char('/') + name + QStringLiteral("-%1").arg(n) +
             backupformat::kExtension;
  const BackupOutcome outcome = databackup::backUp(folder, target, now, programVersion);
  return outcome.ok ? QString() : outcome.message;
}

// Only for failures before the plan's first write, since the text says that the data was not
// changed; once writes have started, unsavedProblem words the failure instead.
QString refusedBecause(const QString& problem) {
  return QStringLiteral("没有恢复，数据没有改动：") + problem;
}

QString unsavedProblem(const SaveHealth& health) {
  return QStringLiteral("恢复未能全部保存（%1），未保存的内容会在下次保存时重试。")
      .arg(health.unsavedFiles().join(QStringLiteral("、")));
}

}  // namespace

namespace datarestore {

BackupDocument readBackupFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw BackupError(QStringLiteral("无法打开备份文件 ") + QDir::toNativeSeparators(path) +
                      QStringLiteral("：") + file.errorString());
  }
  return backupformat::read(file.readAll());
}

// Takes the values from memory, so changes not yet on the disk count as current. It sets no file
// bytes, which backupformat::encode would need.
DataSet currentData(const AppStore& store) {
  DataSet data;
  data.records = store.records();
  data.keyStats = store.keyStats();
  data.articles = store.articles();
  data.writingEntries = store.writingEntries();
  data.wordLists = store.wordLists();
  data.mistakes = store.mistakes();
  data.settings = store.settings().toJson();
  return data;
}

RestoreOutcome restoreIntoStore(AppStore& store, const BackupDocument& backup, bool includeSettings,
                                const QString& programVersion) {
  RestoreOutcome outcome;
  if (store.dataDirectory().isEmpty()) {
    outcome.message = refusedBecause(QStringLiteral("用户数据目录不可用。"));
    return outcome;
  }
  const RestorePlan plan = restoreplan::make(currentData(store), backup, includeSettings);
  outcome.preview = plan.preview;
  // Nothing to change counts as success: no copy is made and the store is left alone.
  if (plan.changedFiles.isEmpty()) {
    outcome.ok = true;
    outcome.message = restoreplan::summary(plan.preview);
    return outcome;
  }
  // The plan was made from memory but keepCopy reads the disk, so pending writes have to land
  // first or the copy could lack the newest data.
  store.waitForPendingWrites();
  const QString problem = keepCopy(store.dataDirectory(), store.clock().nowMicros(), programVersion);
  if (!problem.isEmpty()) {
    outcome.message = refusedBecause(problem);
    return outcome;
  }
  store.restoreFrom(plan);
  outcome.ok = true;
  outcome.message = restoreplan::summary(plan.preview);
  return outcome;
}

RestoreOutcome restoreIntoFolder(const QString& folder, const QString& backupPath,
                                 bool includeSettings, Clock& clock,
                                 const QString& programVersion) {
  RestoreOutcome outcome;
  BackupDocument backup;
  try {
    // Read before the folder is created or locked, so an unusable backup leaves no trace there.
    backup = readBackupFile(backupPath);
  } catch (const BackupError& e) {
    outcome.message = e.message();
    return outcome;
  }
  if (folder.isEmpty()) {
    outcome.message = refusedBecause(QStringLiteral("系统没有提供用户数据位置。"));
    return outcome;
  }
  if (!QDir().mkpath(folder)) {
    outcome.message =
        refusedBecause(QStringLiteral("无法创建文件夹 ") + QDir::toNativeSeparators(folder));
    return outcome;
  }
  // Declared before `files` and so destroyed after it: the lock object outlives the StoreFiles
  // that writes to the folder.
  InstanceLock lock(folder);
  if (!lock.tryLock()) {
    outcome.message = refusedBecause(
        lock.heldElsewhere()
            ? QStringLiteral("键织正在使用这个数据文件夹，请先关闭程序再恢复。")
            : QStringLiteral("无法锁定数据文件夹 ") + QDir::toNativeSeparators(folder));
    return outcome;
  }

  StoreFiles files(clock, folder, StoreFileSystem::standard());
  if (!files.open()) {
    outcome.message = refusedBecause(files.health().folderProblem()->error);
    return outcome;
  }
  // Read as the program reads them: a file it could not load is kept aside before the
  // restore replaces it.
  DataSet current;
  for (const QString& name : datafiles::names()) {
    files.read(name, [&current, &name](const QByteArray& bytes) { current.decode(name, bytes); });
  }
  const RestorePlan plan = restoreplan::make(current, backup, includeSettings);
  outcome.preview = plan.preview;
  if (!plan.changedFiles.isEmpty()) {
    const QString problem = keepCopy(folder, clock.nowMicros(), programVersion);
    if (!problem.isEmpty()) {
      outcome.message = refusedBecause(problem);
      return outcome;
    }
    for (const QString& name : plan.changedFiles) {
      // The lambda owns its bytes, because the write may still be pending when this loop step has
      // ended.
      files.write(name, [bytes = plan.merged.files.value(name)] { return bytes.toStdString(); });
    }
    files.waitForPendingWrites();
    // The outcome of the writes is known only after the wait. Some files may be replaced by then
    // and others not, so the message names the unsaved ones.
    if (!files.health().unsavedFiles().isEmpty()) {
      outcome.message = unsavedProblem(files.health());
      return outcome;
    }
  }
  outcome.ok = true;
  outcome.message = restoreplan::summary(plan.preview);
  return outcome;
}

}  // namespace datarestore
