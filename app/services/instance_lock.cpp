#include "services/instance_lock.h"

#include <QDir>
#include <QLockFile>

InstanceLock::InstanceLock(const QString& dataFolder) {
  if (dataFolder.isEmpty() || !QDir().mkpath(dataFolder))
    return;
  _usable = true;
  _lock = std::make_unique<QLockFile>(dataFolder + QLatin1Char('/') + kFileName);
  // Stale only when its process is gone: a copy left open for days still holds it.
  _lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
  if (!_usable)
    return true;
  if (_lock->tryLock(0))
    return true;
  // A lock whose holder is gone is removed by tryLock itself; what is left is held by a
  // copy that runs, or cannot be read or written, which the store tells about.
  return _lock->error() != QLockFile::LockFailedError;
}
