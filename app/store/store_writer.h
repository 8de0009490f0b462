#pragma once
// The store's one writer thread. Every queued write names a file of the data folder and
// carries an encoder that turns the snapshot it captured into the file's text; the
// thread runs the writes strictly in queue order and replaces each file atomically: a
// ".save-" temporary folder inside the data folder, a durable write there, a rename over
// the target, the folder removed whatever happened. A failed write is printed as
// "无法保存 <name>：<error>", leaves the previous file as it was and never holds up the
// writes behind it. The thread keeps the text of a file whose latest write failed, so
// that nothing is lost while the problem lasts: the file's next write supersedes it,
// and a retry writes it again. A write queued without a folder (the data folder could
// not be opened) fails at once and keeps its text the same way. Queueing never waits
// for the disk. Besides whole files, the thread appends to a file (a journal): the bytes
// are synced before the write counts as done, and bytes that could not be appended are
// kept and go first, in order, with the file's next append or a retry. A task runs
// plain code at its turn in the queue. The public functions are for the owning (UI)
// thread; the encoders, the completions, the tasks, the file system and the report run
// on the writer thread.

#include <QHash>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/save_health.h"

class StoreFileSystem;

class StoreWriter {
 public:
  // Runs on the writer thread; returns the file's text or throws std::exception.
  using Encoder = std::function<std::string()>;
  // Runs on the writer thread whenever a file fails to be saved (`problem` set) and
  // when a file that was unsaved is saved at last (`problem` empty). A retry round
  // ends with a report of the empty name.
  using Report = std::function<void(const QString& name, const std::optional<SaveProblem>& problem)>;
  // Runs on the writer thread once a write has had its turn: whether it reached the disk.
  using Done = std::function<void(bool durable)>;

  explicit StoreWriter(StoreFileSystem& fileSystem, Report report = {});
  // Waits until every queued write has run, then ends the thread.
  ~StoreWriter();

  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Queues the replacement of `folder`/`name` with the text of `encode`; `done`, when
  // given, hears how it went.
  void enqueue(QString folder, QString name, Encoder encode, Done done = {});
  // Queues appending `bytes` to `folder`/`file`, reported to the save health as
  // `reportAs`. `done` runs with true once these bytes are on the disk (after a failure,
  // when a later append or a retry gets them there), and never before.
  void enqueueAppend(QString folder, QString file, QString reportAs, QByteArray bytes,
                     Done done = {});
  // Queues `task`, run on the writer thread at its turn.
  void enqueueTask(std::function<void()> task);
  // Queues one more attempt for every file that is unsaved when its turn comes, with
  // the latest text kept for it, into `folder`, in the order in which they failed;
  // then the report of the empty name.
  void retryUnsaved(QString folder);
  // Before a later write replaces `name`, the file found there is renamed to
  // `asideName` (or `asideName` + "-2", "-3" … when that is taken) and kept. When that
  // rename fails, the write fails too and the next write of `name` tries again.
  void preserveBeforeReplacing(const QString& name, const QString& asideName);
  // The same for every file, each on its first replacement from now on: the file is
  // renamed to its name + `asideSuffix`.
  void preserveEveryFileBeforeReplacing(const QString& asideSuffix);
  // Blocks until every write queued so far has finished.
  void waitForPendingWrites();

  // Replaces `folder`/`name` with `bytes` as a queued write does, outside any queue and
  // without telling the save health. For tasks.
  static bool replaceFile(StoreFileSystem& fileSystem, const QString& folder,
                          const QString& name, const QByteArray& bytes, QString& error);

  // Renames `folder`/`name`, when it is there, to `asideName` (or `asideName` + "-2",
  // "-3" … when that is taken), which `aside` then holds; `aside` is empty when there
  // was nothing to move. Returns false and sets `error` when the rename fails. For the
  // writer thread, or while no write is queued.
  static bool moveAside(StoreFileSystem& fileSystem, const QString& folder, const QString& name,
                        const QString& asideName, QString& aside, QString& error);

  // Removes the ".save-" folders that an interrupted earlier run left in `folder`.
  // Call it before the first write to that folder is queued.
  static void removeLeftoverSaveFolders(const QString& folder);

 private:
  struct Job {
    enum class Kind { replace, append, retry, task };
    Kind kind = Kind::replace;
    QString folder;
    QString name;      // the file
    QString reportAs;  // appends: the name the save health knows
    Encoder encode;
    QByteArray bytes;  // appends
    Done done;
  };
  struct UnsavedAppend {
    QString file;
    QString reportAs;
    QByteArray bytes;
    std::vector<Done> waiting;
  };
  struct Unsaved {
    QString name;
    std::optional<QByteArray> text;  // none when even encoding it failed
  };

  void _run();
  void _push(Job job);
  void _perform(const Job& job);
  void _retryRound(const QString& folder);
  // Writes `text` as `name` into `folder`; keeps or forgets the text and reports.
  bool _save(const QString& folder, const QString& name, const QByteArray& text);
  // Appends what is kept for `file`, then `bytes` when given.
  bool _appendPending(const QString& folder, const QString& file, const QString& reportAs,
                      const QByteArray* bytes, const Done& done);
  void _failed(const QString& name, const QByteArray* text, const SaveProblem& problem);
  bool _preserveUnreadable(const QString& folder, const QString& name, QString& error);

  StoreFileSystem& _fileSystem;
  Report _report;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _drained;
  std::deque<Job> _queue;
  QHash<QString, QString> _asideNames;  // guarded by _mutex
  QString _asideSuffix;                 // guarded by _mutex
  QStringList _suffixHandled;           // guarded by _mutex: names done under _asideSuffix
  std::deque<Unsaved> _unsaved;         // writer thread only; in the order of failing
  std::deque<UnsavedAppend> _unsavedAppends;  // writer thread only
  bool _busy = false;
  bool _stopping = false;
  std::thread _thread;
};
