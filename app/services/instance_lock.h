#pragma once
// The lock file that tells whether a copy of the program is using a data folder:
// "typeloom.lock" in that folder, held with QLockFile for as long as the holder runs.
// A lock left behind by a copy that crashed is recognised as stale (its process is
// gone) and taken over. Holding one is how a copy claims the folder; trying one is how
// a command that must not run beside the program (a restore) finds out that it would.
// Not thread-safe; one InstanceLock per holder.

#include <QString>

#include <memory>

class QLockFile;

class InstanceLock {
 public:
  // The lock of `dataFolder`; nothing is locked before tryLock.
  explicit InstanceLock(const QString& dataFolder);
  // Releases the lock when it is held.
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // The file's name inside the data folder.
  static QString fileName();

  // Takes the lock without waiting. Returns true iff this object holds it afterwards;
  // false when another live process holds it or the file cannot be made.
  bool tryLock();
  bool isLocked() const;
  // After a failed tryLock: whether it failed because another copy holds the lock.
  bool heldElsewhere() const { return _heldElsewhere; }

 private:
  std::unique_ptr<QLockFile> _file;
  bool _heldElsewhere = false;
};
