#include "services/mapped_file.h"

MappedFile::MappedFile(const QString& path) : _file(path) {
  if (!_file.open(QIODevice::ReadOnly))
    return;
  const qint64 size = _file.size();
  if (const uchar* mapped = size > 0 ? _file.map(0, size) : nullptr)
    _bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), size);
  else
    _bytes = _file.readAll();
}
