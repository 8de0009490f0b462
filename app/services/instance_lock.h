#pragma once
// One running copy per data folder: "typeloom.lock" in that folder, held with QLockFile
// for as long as the holder runs. A lock left behind by a copy that crashed is
// recognised as stale (its process is gone) and taken over, never a reason to refuse a
// start. Holding one is how the program claims its folder (a second copy that finds it
// held hands over to the first with InstanceHandover and ends); trying one is how a
// command that must not run beside the program (a restore) finds out that it would.
// Not thread-safe; one InstanceLock per holder.

#include <QString>

#include <memory>

class QLockFile;

class InstanceLock {
 public:
  static inline const QString kFileName = QStringLiteral("typeloom.lock");

  // The lock of `dataFolder`, which is created when missing; nothing is locked yet.
  explicit InstanceLock(const QString& dataFolder);
  // Releases the lock when it is held.
  ~InstanceLock();

  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // The file's name inside the data folder.
  static QString fileName() { return kFileName; }

  // Takes the lock without waiting. Returns true iff this object holds it afterwards;
  // false when another live process holds it or the file cannot be made.
  bool tryLock();
  bool isLocked() const;
  // After a failed tryLock: whether it failed because another copy holds the lock.
  bool heldElsewhere() const { return _heldElsewhere; }

  // For the program's start: takes the lock unless a running copy holds it. Returns
  // true iff this copy holds it now, or the folder cannot hold a lock at all (the store
  // then reports the folder).
  bool acquire();

 private:
  std::unique_ptr<QLockFile> _file;
  bool _heldElsewhere = false;
};
