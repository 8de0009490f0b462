#include "services/update_folders.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

int removeOldUpdateFolders(const QString& folder, const QString& keepInstaller) {
  if (folder.isEmpty())
    return 0;
  const QString keep =
      keepInstaller.isEmpty() ? QString() : QFileInfo(keepInstaller).absoluteDir().absolutePath();
  const QFileInfoList entries =
      QDir(folder).entryInfoList({QLatin1String(kUpdateFolderPrefix) + QLatin1Char('*')},
                                 QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  int removed = 0;
  for (const QFileInfo& entry : entries) {
    // The temporary folder is shared: a link planted under this name must not lead the
    // removal into whatever it points at.
    if (entry.isSymLink() || entry.isJunction() || entry.absoluteFilePath() == keep)
      continue;
    if (QDir(entry.absoluteFilePath()).removeRecursively()) {
      ++removed;
    } else {
      qDebug().noquote() << "Update cleanup: could not remove" << entry.absoluteFilePath();
    }
  }
  return removed;
}
