#include "store/store_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Room the file system needs beyond the file's own bytes (its metadata, the staging
// folder), below which a failed write is put down to a full disk.
constexpr qint64 kSpareBytes = 64 * 1024;

QString systemError(int code) {
  return QString::fromLocal8Bit(std::strerror(code));
}

#ifdef Q_OS_WIN
int openFile(const QString& path, int flags) {
  return _wopen(reinterpret_cast<const wchar_t*>(path.utf16()), flags | _O_BINARY,
                _S_IREAD | _S_IWRITE);
}
qint64 fileEnd(int descriptor) { return _lseeki64(descriptor, 0, SEEK_END); }
int cutTo(int descriptor, qint64 size) { return _chsize_s(descriptor, size) == 0 ? 0 : -1; }
int closeFile(int descriptor) { return _close(descriptor); }
#else
int openFile(const QString& path, int flags) {
  int descriptor = -1;
  do {
    descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}
qint64 fileEnd(int descriptor) { return ::lseek(descriptor, 0, SEEK_END); }
int cutTo(int descriptor, qint64 size) { return ::ftruncate(descriptor, size); }
int closeFile(int descriptor) { return ::close(descriptor); }
#endif

// Closes `descriptor`; a failed close is the last word of a failing write (NFS, quota),
// so it counts.
bool closeChecked(int descriptor, QString& error) {
  if (closeFile(descriptor) != 0 && errno != EINTR) {
    if (error.isEmpty())
      error = systemError(errno);
    return false;
  }
  return true;
}

}  // namespace

qint64 StoreFileSystem::writeSome(int descriptor, const char* data, qint64 size) {
#ifdef Q_OS_WIN
  return _write(descriptor, data, static_cast<unsigned>(std::min<qint64>(size, 1 << 30)));
#else
  return ::write(descriptor, data, static_cast<size_t>(size));
#endif
}

bool StoreFileSystem::syncFile(int descriptor) {
#ifdef Q_OS_WIN
  return _commit(descriptor) == 0;
#else
  return ::fsync(descriptor) == 0;
#endif
}

bool StoreFileSystem::_writeAll(int descriptor, const QByteArray& bytes, QString& error) {
  const char* data = bytes.constData();
  qint64 left = bytes.size();
  while (left > 0) {
    const qint64 written = writeSome(descriptor, data, left);
    if (written < 0 && errno == EINTR)
      continue;
    if (written < 0) {
      error = systemError(errno);
      return false;
    }
    if (written == 0) {
      // The system took nothing and gave no reason: it will not take the rest either.
      error = QStringLiteral("只写入了 %1 / %2 字节").arg(bytes.size() - left).arg(bytes.size());
      return false;
    }
    data += written;
    left -= written;
  }
  if (!syncFile(descriptor)) {
    error = systemError(errno);
    return false;
  }
  return true;
}

bool StoreFileSystem::writeDurably(const QString& path, const QByteArray& bytes, QString& error) {
  const int descriptor = openFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (descriptor < 0) {
    error = systemError(errno);
    return false;
  }
  const bool written = _writeAll(descriptor, bytes, error);
  return closeChecked(descriptor, error) && written;
}

bool StoreFileSystem::appendDurably(const QString& path, const QByteArray& bytes, QString& error) {
  const int descriptor = openFile(path, O_WRONLY | O_CREAT);
  if (descriptor < 0) {
    error = systemError(errno);
    return false;
  }
  // Written at the end by hand rather than with O_APPEND, so that a failure can cut the
  // file back to where it ended.
  const qint64 end = fileEnd(descriptor);
  if (end < 0) {
    error = systemError(errno);
    closeChecked(descriptor, error);
    return false;
  }
  bool written = _writeAll(descriptor, bytes, error);
  if (!written && cutTo(descriptor, end) == 0)
    syncFile(descriptor);
  written = closeChecked(descriptor, error) && written;
  return written;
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

bool StoreFileSystem::syncFolder(const QString& folder, QString& error) {
#ifdef Q_OS_WIN
  // NTFS commits a rename to its journal itself; a folder cannot be opened for syncing.
  Q_UNUSED(folder);
  Q_UNUSED(error);
  return true;
#else
  const int descriptor = openFile(folder, O_RDONLY | O_DIRECTORY);
  if (descriptor < 0) {
    error = systemError(errno);
    return false;
  }
  // Some file systems cannot sync a folder and say so; they keep their entries safe by
  // other means.
  const bool synced = syncFile(descriptor) || errno == EINVAL || errno == ENOTSUP;
  if (!synced)
    error = systemError(errno);
  return closeChecked(descriptor, error) && synced;
#endif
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
