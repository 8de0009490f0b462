/*
 * Resolves asset names against the folders from roots(), looking on disk at each call and keeping
 * no results.
 */
#include "services/asset_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace AssetPaths {

QStringList roots() {
  return rootsBeside(QCoreApplication::applicationDirPath());
}

QStringList rootsBeside(const QString& programFolder) {
  // cleanPath() folds the "..": for "/opt/app/bin" the second root becomes
  // "/opt/app/share/typeloom/assets".
  return {QDir::cleanPath(programFolder + QStringLiteral("/data/assets")),
          QDir::cleanPath(programFolder + QStringLiteral("/../share/typeloom/assets"))};
}

QString find(const QString& relativePath) {
  for (const QString& root : roots()) {
    const QString path = QDir(root).filePath(relativePath);
    if (QFileInfo::exists(path)) {
      return path;
    }
  }
  return {};
}

}  // namespace AssetPaths
