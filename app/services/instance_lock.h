#pragma once
// One running copy per data folder. InstanceLock holds "typeloom.lock" in the data folder
// for as long as it lives (a QLockFile that knows the holder's process: a lock left by a
// copy that crashed is taken over, never a reason to refuse a start). A second copy that
// finds the lock held hands over to the first with InstanceHandover and ends.

#include <QString>

#include <memory>

class QLockFile;

class InstanceLock {
 public:
  static inline const QString kFileName = QStringLiteral("typeloom.lock");

  // `dataFolder` is created when missing.
  explicit InstanceLock(const QString& dataFolder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock unless a running copy holds it. Returns true iff this copy holds it
  // now, or the folder cannot hold a lock at all (the store then reports the folder).
  bool acquire();

 private:
  std::unique_ptr<QLockFile> _lock;
  bool _usable = false;
};
