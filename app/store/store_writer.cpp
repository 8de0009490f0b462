/*
 * Carries out the store's writes on one thread of its own, in the order they were queued. Callers
 * only push jobs; the thread pops one at a time and either replaces a file whole, appends to one,
 * runs a task or retries what failed. Content that could not be written stays in _unsaved or
 * _unsavedAppends until a later job or a retry gets it to the disk, and _report tells the owner of
 * failures and recoveries. _mutex guards the queue, the flags and the names for files to be kept
 * aside; the two unsaved lists have no lock, because only the writer thread uses them here.
 */
#include "store/store_writer.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <exception>

#include "store/store_file_system.h"

namespace {

// Shared by writeAtomic and removeLeftoverSaveFolders, which finds interrupted saves by this
// prefix alone.
const QString kSavePrefix = QStringLiteral(".save-");

void reportFailure(const QString& name, const QString& error) {
  qWarning().noquote() << QStringLiteral("无法保存 ") + name + QStringLiteral("：") + error;
}

// Writes `bytes` as `folder`/`name` without ever leaving a partial target behind: the
// text goes into a fresh ".save-" folder first and only a rename touches the target.
// On failure, `step` tells which part failed.
bool writeAtomic(StoreFileSystem& fileSystem, const QString& folder, const QString& name,
                 const QByteArray& bytes, SaveStep& step, QString& error) {
  step = SaveStep::write;
  // Made inside the target's own folder, so that the later rename stays on one volume and can
  // replace the target in one step.
  QTemporaryDir temporary(folder + QLatin1Char('/') + kSavePrefix + QStringLiteral("XXXXXX"));
  if (!temporary.isValid()) {
    error = temporary.errorString();
    return false;
  }
  const QString staged = temporary.filePath(name);
  const QString target = folder + QLatin1Char('/') + name;
  // Only a file written whole and confirmed on the disk may replace the target.
  bool written = fileSystem.writeDurably(staged, bytes, error);
  if (written) {
    // The step stays at rename for the folder sync as well. When that sync fails, the target
    // already holds the new bytes but the save still counts as failed, and a retry writes them
    // again.
    step = SaveStep::rename;
    written = fileSystem.rename(staged, target, error);
  }
  // The new name must reach the disk too, or a power cut may bring the old file back.
  if (written)
    written = fileSystem.syncFolder(folder, error);
  // The folder goes in both cases; a failure to remove it must not hide the first error.
  temporary.remove();
  return written;
}

}  // namespace

// The thread may enter _run before this constructor returns, so the members _run uses must be
// declared ahead of _thread.
StoreWriter::StoreWriter(StoreFileSystem& fileSystem, Report report)
    : _fileSystem(fileSystem), _report(std::move(report)), _thread([this] { _run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock, so that it cannot slip in between the thread's check of its condition
    // and its going to sleep. Jobs still queued are carried out before the join returns.
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

// `encode` and `done` run later on the writer thread, so what they refer to must still be valid
// then. Two jobs for one name are both written, in order.
void StoreWriter::enqueue(QString folder, QString name, Encoder encode, Done done) {
  _push(Job{Job::Kind::replace, std::move(folder), std::move(name), QString(), std::move(encode),
            QByteArray(), std::move(done)});
}

void StoreWriter::enqueueAppend(QString folder, QString file, QString reportAs, QByteArray bytes,
                                Done done) {
  _push(Job{Job::Kind::append, std::move(folder), std::move(file), std::move(reportAs), Encoder(),
            std::move(bytes), std::move(done)});
}

// The task takes its turn between file jobs, so no queued write is under way while it runs. It
// must not throw: _run has no handler, and an exception leaving a thread ends the program.
void StoreWriter::enqueueTask(std::function<void()> task) {
  _push(Job{Job::Kind::task, QString(), QString(), QString(), Encoder(), QByteArray(),
            [task = std::move(task)](bool) { task(); }});
}

void StoreWriter::_push(Job job) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(job));
  }
  _wake.notify_one();
}

// Works at once on the calling thread, past the queue: nothing is reported, kept for a retry or
// moved aside first.
bool StoreWriter::replaceFile(StoreFileSystem& fileSystem, const QString& folder,
                              const QString& name, const QByteArray& bytes, QString& error) {
  SaveStep step = SaveStep::write;
  return writeAtomic(fileSystem, folder, name, bytes, step, error);
}

// Queued like any other job, so the round sees the outcome of every write queued before it.
void StoreWriter::retryUnsaved(QString folder) {
  _push(Job{Job::Kind::retry, std::move(folder), QString(), QString(), Encoder(), QByteArray(), {}});
}

void StoreWriter::preserveBeforeReplacing(const QString& name, const QString& asideName) {
  std::lock_guard lock(_mutex);
  _asideNames.insert(name, asideName);
}

// Forgetting the handled names lets each file be set aside once under the new suffix.
void StoreWriter::preserveEveryFileBeforeReplacing(const QString& asideSuffix) {
  std::lock_guard lock(_mutex);
  _asideSuffix = asideSuffix;
  _suffixHandled.clear();
}

// Must not be called from a task, an encoder or a callback: _busy stays true while those run on
// the writer thread, so the wait would never end. A failed write counts as finished too.
void StoreWriter::waitForPendingWrites() {
  std::unique_lock lock(_mutex);
  _drained.wait(lock, [this] { return _queue.empty() && !_busy; });
}

bool StoreWriter::moveAside(StoreFileSystem& fileSystem, const QString& folder, const QString& name,
                            const QString& asideName, QString& aside, QString& error) {
  // True with an empty `aside` means there was nothing to move; callers use that to tell it from a
  // real move.
  aside.clear();
  const QString target = folder + QLatin1Char('/') + name;
  if (!QFileInfo::exists(target))
    return true;
  QString free = asideName;
  // The rename would replace an existing file, so a free name is sought first: with "a.kept" and
  // "a.kept-2" taken, the file becomes "a.kept-3".
  for (int n = 2; QFileInfo::exists(folder + QLatin1Char('/') + free); ++n)
    free = asideName + QLatin1Char('-') + QString::number(n);
  if (!fileSystem.rename(target, folder + QLatin1Char('/') + free, error))
    return false;
  aside = free;
  return true;
}

void StoreWriter::removeLeftoverSaveFolders(const QString& folder) {
  const QDir dir(folder);
  // Compared by hand: a name filter is a wildcard pattern, compiled as a regular
  // expression at every start-up.
  const QStringList folders =
      dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QString& name : folders) {
    if (name.startsWith(kSavePrefix))
      QDir(dir.filePath(name)).removeRecursively();
  }
}

void StoreWriter::_run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
      if (_queue.empty())
        return;  // stopping, and nothing is left to write
      job = std::move(_queue.front());
      _queue.pop_front();
      // Set under the same lock as the pop; otherwise waitForPendingWrites could find the queue
      // empty while this job is still being written. The job itself runs unlocked, so callers can
      // queue more during slow disk work.
      _busy = true;
    }
    switch (job.kind) {
      case Job::Kind::retry:
        _retryRound(job.folder);
        break;
      case Job::Kind::replace:
        _perform(job);
        break;
      case Job::Kind::append:
        _appendPending(job.folder, job.name, job.reportAs, &job.bytes, job.done);
        break;
      case Job::Kind::task:
        job.done(true);
        break;
    }
    {
      std::lock_guard lock(_mutex);
      _busy = false;
      if (_queue.empty())
        _drained.notify_all();
    }
  }
}

void StoreWriter::_perform(const Job& job) {
  std::string text;
  try {
    text = job.encode();
  } catch (const std::exception& e) {
    // The text kept from an earlier failure, if any, stays the one to retry.
    const QString error = QString::fromUtf8(e.what());
    reportFailure(job.name, error);
    // No text is passed, so if none was kept earlier the entry has nothing to retry, and the name
    // stays unsaved until a later replacement succeeds.
    _failed(job.name, nullptr, SaveProblem{SaveStep::write, SaveCause::other, error});
    if (job.done)
      job.done(false);
    return;
  }
  const bool saved = _save(job.folder, job.name, QByteArray::fromStdString(text));
  // Called once, with the result of this attempt. After false the text is still kept, but a later
  // successful retry does not call it again.
  if (job.done)
    job.done(saved);
}

// Null `bytes` means a retry that adds nothing new. A `done` is called only once its bytes are on
// the disk, so a failure leaves it waiting in the entry.
bool StoreWriter::_appendPending(const QString& folder, const QString& file,
                                 const QString& reportAs, const QByteArray* bytes,
                                 const Done& done) {
  auto it = std::find_if(_unsavedAppends.begin(), _unsavedAppends.end(),
                         [&](const UnsavedAppend& u) { return u.file == file; });
  if (it == _unsavedAppends.end()) {
    if (bytes == nullptr)
      return true;
    it = _unsavedAppends.insert(_unsavedAppends.end(), UnsavedAppend{file, reportAs, {}, {}});
  }
  // What failed before goes first, so the file keeps the order of the changes.
  if (bytes != nullptr) {
    // If "A" failed and "B" arrives, one append writes "AB", and on success the callbacks of both
    // are called.
    it->bytes += *bytes;
    if (done)
      it->waiting.push_back(done);
  }
  QString error;
  const bool appended = !folder.isEmpty() &&
                        _fileSystem.appendDurably(folder + QLatin1Char('/') + file, it->bytes, error);
  if (!appended) {
    if (folder.isEmpty())
      error = QStringLiteral("用户数据目录不可用");
    else
      reportFailure(reportAs, error);
    const SaveProblem problem{folder.isEmpty() ? SaveStep::folder : SaveStep::write,
                              folder.isEmpty() ? SaveCause::folderMissing
                                               : _fileSystem.diagnose(folder, it->bytes.size()),
                              error};
    if (_report)
      _report(reportAs, problem);
    return false;
  }
  const std::vector<Done> waiting = std::move(it->waiting);
  _unsavedAppends.erase(it);
  // One name can have both a failed replacement and pending appends. It is reported saved only
  // when neither is left; _save makes the opposite check.
  const bool stillUnsaved = std::any_of(_unsaved.begin(), _unsaved.end(),
                                        [&](const Unsaved& u) { return u.name == reportAs; });
  if (_report && !stillUnsaved)
    _report(reportAs, std::nullopt);
  for (const Done& finished : waiting) finished(true);
  return true;
}

void StoreWriter::_retryRound(const QString& folder) {
  // Each attempt may drop its entry (saved) or keep it (failed again): walk a copy.
  std::vector<std::pair<QString, QString>> appends;
  for (const UnsavedAppend& pending : _unsavedAppends) appends.emplace_back(pending.file, pending.reportAs);
  for (const auto& [file, reportAs] : appends) _appendPending(folder, file, reportAs, nullptr, {});
  const std::deque<Unsaved> round = _unsaved;
  for (const Unsaved& unsaved : round) {
    // An entry without text comes from a failed encode and is passed over.
    if (unsaved.text)
      _save(folder, unsaved.name, *unsaved.text);
  }
  // The empty name marks the end of the round, whatever its outcome; StoreFiles counts it to emit
  // retried().
  if (_report)
    _report(QString(), std::nullopt);
}

bool StoreWriter::_save(const QString& folder, const QString& name, const QByteArray& text) {
  if (folder.isEmpty()) {
    // Already diagnosed when the folder failed to open: no line per change.
    _failed(name, &text,
            SaveProblem{SaveStep::folder, SaveCause::folderMissing,
                        QStringLiteral("用户数据目录不可用")});
    return false;
  }
  QString error;
  SaveStep step = SaveStep::write;
  // The old file is set aside first, and if that fails the new one is not written, since it would
  // replace what was to be kept.
  if (!_preserveUnreadable(folder, name, error) ||
      !writeAtomic(_fileSystem, folder, name, text, step, error)) {
    reportFailure(name, error);
    _failed(name, &text, SaveProblem{step, _fileSystem.diagnose(folder, text.size()), error});
    return false;
  }
  const auto it = std::find_if(_unsaved.begin(), _unsaved.end(),
                               [&](const Unsaved& u) { return u.name == name; });
  // Success is reported only for a name that had failed before; an ordinary save reports nothing.
  if (it != _unsaved.end()) {
    _unsaved.erase(it);
    const bool appendsPending =
        std::any_of(_unsavedAppends.begin(), _unsavedAppends.end(),
                    [&](const UnsavedAppend& u) { return u.reportAs == name; });
    if (_report && !appendsPending)
      _report(name, std::nullopt);
  }
  return true;
}

void StoreWriter::_failed(const QString& name, const QByteArray* text,
                          const SaveProblem& problem) {
  auto it = std::find_if(_unsaved.begin(), _unsaved.end(),
                         [&](const Unsaved& u) { return u.name == name; });
  if (it == _unsaved.end())
    it = _unsaved.insert(_unsaved.end(), Unsaved{name, std::nullopt});
  // A file is replaced whole, so only the latest text is worth keeping and it overwrites the
  // earlier one.
  if (text != nullptr)
    it->text = *text;
  if (_report)
    _report(name, problem);
}

bool StoreWriter::_preserveUnreadable(const QString& folder, const QString& name,
                                      QString& error) {
  QString asideName;
  bool bySuffix = false;
  {
    std::lock_guard lock(_mutex);
    asideName = _asideNames.value(name);
    // A name given for this very file goes before the general suffix. The suffix applies once per
    // name, so that later saves do not set aside the program's own output.
    if (asideName.isEmpty() && !_asideSuffix.isEmpty() && !_suffixHandled.contains(name)) {
      asideName = name + _asideSuffix;
      bySuffix = true;
    }
  }
  if (asideName.isEmpty())
    return true;
  QString aside;
  QString renameError;
  if (!moveAside(_fileSystem, folder, name, asideName, aside, renameError)) {
    error = QStringLiteral("无法保留旧文件：") + renameError;
    return false;
  }
  if (!aside.isEmpty())
    qWarning().noquote() << (bySuffix ? QStringLiteral("已有的 ") : QStringLiteral("无法读取的 ")) +
                                name + QStringLiteral(" 已保留为 ") + aside;
  // Ticked off only after the move succeeded or found no file, so a failed move is tried again at
  // the next save.
  std::lock_guard lock(_mutex);
  if (bySuffix)
    _suffixHandled.append(name);
  else
    _asideNames.remove(name);
  return true;
}
