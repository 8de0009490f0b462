#include "store/store_file_system.h"

#include <QSaveFile>

#include <filesystem>
#include <system_error>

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

StoreFileSystem& StoreFileSystem::standard() {
  static StoreFileSystem fileSystem;
  return fileSystem;
}
