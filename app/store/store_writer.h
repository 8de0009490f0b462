#pragma once
// The store's one writer thread. Every queued write names a file of the data folder and
// carries an encoder that turns the snapshot it captured into the file's text; the
// thread runs the writes strictly in queue order and replaces each file atomically: a
// ".save-" temporary folder inside the data folder, a durable write there, a rename over
// the target, the folder removed whatever happened. A failed write is printed as
// "无法保存 <name>：<error>", leaves the previous file as it was and never holds up the
// writes behind it. Queueing never waits for the disk. The public functions are for
// the owning (UI) thread; the encoders and the file system run on the writer thread.

#include <QHash>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class StoreFileSystem;

class StoreWriter {
 public:
  // Runs on the writer thread; returns the file's text or throws std::exception.
  using Encoder = std::function<std::string()>;

  explicit StoreWriter(StoreFileSystem& fileSystem);
  // Waits until every queued write has run, then ends the thread.
  ~StoreWriter();

  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queues the replacement of `folder`/`name` with the text of `encode`.
  void enqueue(QString folder, QString name, Encoder encode);
  // Before a later write replaces `name`, the file found there is renamed to
  // `asideName` (or `asideName` + "-2", "-3" … when that is taken) and kept. When that
  // rename fails, the write fails too and the next write of `name` tries again.
  void preserveBeforeReplacing(const QString& name, const QString& asideName);
  // Blocks until every write queued so far has finished.
  void waitForPendingWrites();

  // Removes the ".save-" folders that an interrupted earlier run left in `folder`.
  // Call it before the first write to that folder is queued.
  static void removeLeftoverSaveFolders(const QString& folder);

 private:
  struct Job {
    QString folder;
    QString name;
    Encoder encode;
  };

  void _run();
  void _perform(const Job& job);
  bool _preserveUnreadable(const Job& job, QString& error);

  StoreFileSystem& _fileSystem;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _drained;
  std::deque<Job> _queue;
  QHash<QString, QString> _asideNames;  // guarded by _mutex
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};
