#include "services/instance_lock.h"

#include <QLockFile>

InstanceLock::InstanceLock(const QString& dataFolder)
    : _file(std::make_unique<QLockFile>(dataFolder + QLatin1Char('/') + fileName())) {
  // A holder keeps the lock for as long as it runs, however long that is: the lock is
  // only stale when its process is gone, which QLockFile checks itself.
  _file->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

QString InstanceLock::fileName() {
  return QStringLiteral("typeloom.lock");
}

bool InstanceLock::tryLock() {
  if (_file->isLocked())
    return true;
  const bool locked = _file->tryLock(0);
  _heldElsewhere = !locked && _file->error() == QLockFile::LockFailedError;
  return locked;
}

bool InstanceLock::isLocked() const {
  return _file->isLocked();
}
