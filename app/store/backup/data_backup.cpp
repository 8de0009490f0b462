/*
 * Loads the known data files of a folder, packs those that decode into one document and writes it
 * as the backup file. backUp calls readFolder, then backupformat::encode, saves the bytes and
 * words the result with describe. Files that failed to load are named in the message and do not
 * make the outcome a failure.
 */
#include "store/backup/data_backup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "store/backup/backup_document.h"

namespace databackup {

FolderData readFolder(const QString& folder) {
  FolderData result;
  for (const QString& name : datafiles::names()) {
    QFile file(folder + QLatin1Char('/') + name);
    // An absent file is normal and goes unreported; only one that exists and fails to open or
    // decode lands in `unreadable`.
    if (!file.exists())
      continue;
    if (!file.open(QIODevice::ReadOnly)) {
      result.unreadable.append(name + QStringLiteral("：") + file.errorString());
      continue;
    }
    try {
      result.data.decode(name, file.readAll());
    } catch (const std::exception& e) {
      result.unreadable.append(name + QStringLiteral("：") + QString::fromUtf8(e.what()));
    }
  }
  return result;
}

BackupOutcome backUp(const QString& folder, const QString& target, qint64 now,
                     const QString& programVersion) {
  BackupOutcome outcome;
  if (!QFileInfo(folder).isDir()) {
    outcome.message = QStringLiteral("找不到数据文件夹 ") + QDir::toNativeSeparators(folder);
    return outcome;
  }
  FolderData read = readFolder(folder);
  const QByteArray document = backupformat::encode(read.data, programVersion, now);
  QSaveFile file(target);
  // Each step runs only if the one before succeeded, and a short write counts as failure.
  // Returning without a successful commit leaves an existing target as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() ||
      !file.commit()) {
    outcome.message = QStringLiteral("无法写入备份文件 ") + QDir::toNativeSeparators(target) +
                      QStringLiteral("：") + file.errorString();
    return outcome;
  }
  outcome.ok = true;
  outcome.message = QStringLiteral("已备份 %1，保存为 %2")
                        .arg(describe(read.data), QDir::toNativeSeparators(target));
  if (!read.unreadable.isEmpty()) {
    outcome.message += QStringLiteral("；以下文件无法读取，未包含在备份中：") +
                       read.unreadable.join(QStringLiteral("；"));
  }
  // Moved only now, since describe above still reads the data.
  outcome.data = std::move(read.data);
  return outcome;
}

QString describe(const DataSet& data) {
  QStringList parts{
      QStringLiteral("%1 条记录").arg(data.records.size()),
      QStringLiteral("%1 篇文章").arg(data.articles.size()),
      QStringLiteral("%1 篇书写").arg(data.writingEntries.size()),
      QStringLiteral("%1 个词库").arg(data.wordLists.size()),
      QStringLiteral("%1 个错题").arg(data.mistakes.entries().size()),
      QStringLiteral("%1 个按键的统计").arg(data.keyStats.keys().size()),
  };
  QString text = parts.join(QStringLiteral("、"));
  if (data.settings)
    text += QStringLiteral("和设置");
  return text;
}

QString suggestedFileName(qint64 now) {
  // `now` is in microseconds and Qt wants milliseconds. The name is in local time and stops at the
  // minute, so two calls within one minute suggest the same name.
  return QStringLiteral("键织备份-") +
         QDateTime::fromMSecsSinceEpoch(now / 1000).toString(QStringLiteral("yyyyMMdd-HHmm")) +
         backupformat::kExtension;
}

}  // namespace databackup
