/*
 * Runs a backup or a restore from the command line: a relative file path is resolved against the
 * process's working directory, the work goes to databackup or datarestore, and report turns the
 * outcome into one printed line and an exit code.
 */
#include "store/backup/backup_command.h"

#include <QDir>

#include <cstdio>

#include "services/clock.h"
#include "store/backup/data_backup.h"
#include "store/backup/data_restore.h"

namespace {

int report(bool ok, const QString& message) {
  std::FILE* stream = ok ? stdout : stderr;
  std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
  // Output is buffered, so a failed write may only show at the flush; a success whose line could
  // not be delivered then exits with 1.
  const bool flushed = std::fflush(stream) == 0;
  return ok && flushed ? 0 : 1;
}

}  // namespace

namespace backupcommand {

int backUp(const QString& folder, const QString& target, const Clock& clock,
           const QString& programVersion) {
  if (folder.isEmpty())
    return report(false, QStringLiteral("没有备份：系统没有提供用户数据位置。"));
  const BackupOutcome outcome =
      databackup::backUp(folder, QDir::current().absoluteFilePath(target), clock.nowMicros(),
                         programVersion);
  return report(outcome.ok, outcome.message);
}

int restore(const QString& folder, const QString& source, bool includeSettings, Clock& clock,
            const QString& programVersion) {
  const RestoreOutcome outcome = datarestore::restoreIntoFolder(
      folder, QDir::current().absoluteFilePath(source), includeSettings, clock, programVersion);
  return report(outcome.ok, outcome.message);
}

}  // namespace backupcommand
