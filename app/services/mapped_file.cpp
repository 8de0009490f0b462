#include "services/mapped_file.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

MappedFile::MappedFile(const QString& path) : _file(path) {
  if (!_file.open(QIODevice::ReadOnly))
    return;
  const qint64 size = _file.size();
  if (uchar* mapped = size > 0 ? _file.map(0, size) : nullptr) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_READ)
    // The parser reads every byte: the pages are mapped in one call rather than one
    // fault at a time. A kernel without the request (before 5.14) faults them in as read.
    madvise(mapped, static_cast<size_t>(size), MADV_POPULATE_READ);
#endif
    _bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
  } else {
    _bytes = _file.readAll();
  }
}
