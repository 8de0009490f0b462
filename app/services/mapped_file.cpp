#include "services/mapped_file.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

MappedFile::MappedFile(const QString& path, ReadAhead readAhead) : _file(path) {
  if (!_file.open(QIODevice::ReadOnly))
    return;
  const qint64 size = _file.size();
  if (uchar* mapped = size > 0 ? _file.map(0, size) : nullptr) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_READ)
    // The pages are mapped in one call rather than one fault at a time. A kernel without
    // the request (before 5.14) faults them in as they are read.
    if (readAhead == ReadAhead::whole)
      madvise(mapped, static_cast<size_t>(size), MADV_POPULATE_READ);
#else
    Q_UNUSED(readAhead);
#endif
    _bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
    _whole = mapped;
  } else {
    _bytes = _file.readAll();
  }
}

QByteArray MappedFile::section(qint64 offset, qint64 size) {
  if (!_file.isOpen() || offset < 0 || size <= 0 || size > _file.size() - offset)
    return {};
  if (const uchar* mapped = _file.map(offset, size))
    return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
  if (!_file.seek(offset))
    return {};
  QByteArray bytes = _file.read(size);
  return bytes.size() == size ? bytes : QByteArray();
}

void MappedFile::releaseWhole() {
  _bytes = QByteArray();
  if (_whole != nullptr) {
    _file.unmap(_whole);
    _whole = nullptr;
  }
}
