#include "store/store_file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <filesystem>
#include <system_error>

namespace {

// Room the file system needs beyond the file's own bytes (its metadata, the staging
// folder), below which a failed write is put down to a full disk.
constexpr qint64 kSpareBytes = 64 * 1024;

}  // namespace

bool StoreFileSystem::writeDurably(const QString& path, const QByteArray& bytes, QString& error) {
  // QSaveFile syncs the file to the disk when it commits, which is the one portable
  // way Qt offers to do so.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

bool StoreFileSystem::rename(const QString& from, const QString& to, QString& error) {
  // QFile::rename refuses to replace an existing file; std::filesystem::rename replaces
  // it in one step on every platform we build for.
  std::error_code code;
  std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), code);
  if (code) {
    error = QString::fromLocal8Bit(code.message());
    return false;
  }
  return true;
}

SaveCause StoreFileSystem::diagnose(const QString& folder, qint64 bytes) {
  QFileInfo place(folder);
  if (place.exists() && !place.isDir())
    return SaveCause::notAFolder;
  // A folder that is missing is judged by the parent it would be created in.
  const bool missing = !place.exists();
  QString existing = QDir::cleanPath(folder);
  while (!QFileInfo(existing).exists()) {
    const QString parent = QFileInfo(existing).path();
    if (parent == existing)
      return SaveCause::folderMissing;
    existing = parent;
  }
  const QFileInfo info(existing);
  if (!info.isDir())
    return SaveCause::notAFolder;
  const QStorageInfo volume(existing);
  if (volume.isValid() && volume.isReadOnly())
    return SaveCause::readOnly;
  if (volume.isValid() && volume.bytesAvailable() >= 0 &&
      volume.bytesAvailable() < bytes + kSpareBytes)
    return SaveCause::diskFull;
  if (!info.isWritable())
    return SaveCause::noPermission;
  return missing ? SaveCause::folderMissing : SaveCause::other;
}

StoreFileSystem& StoreFileSystem::standard() {
  static StoreFileSystem fileSystem;
  return fileSystem;
}
