/*
 * Runs queued file replacements on one background thread. Callers add jobs under the mutex and
 * wake the thread, which takes them one at a time, encodes the text, moves an old file aside when
 * asked to, and swaps the new one in through a temporary folder. Texts that could not be written
 * stay in a list that only the writer thread touches, so it needs no lock; a later successful
 * write or retry removes them. The queue, the flags and the aside names are shared and guarded by
 * the mutex.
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
  // Created inside the target folder so that the rename normally stays on one volume, where it can
  // replace the file in one step.
  QTemporaryDir temporary(folder + QLatin1Char('/') + kSavePrefix + QStringLiteral("XXXXXX"));
  if (!temporary.isValid()) {
    error = temporary.errorString();
    return false;
  }
  const QString staged = temporary.filePath(name);
  const QString target = folder + QLatin1Char('/') + name;
  bool written = fileSystem.writeDurably(staged, bytes, error);
  if (written) {
    step = SaveStep::rename;
    written = fileSystem.rename(staged, target, error);
  }
  // The folder goes in both cases; a failure to remove it must not hide the first error.
  temporary.remove();
  return written;
}

}  // namespace

// The thread starts in the initializer list and uses the other members at once; this works because
// _thread is declared last and so constructed last.
StoreWriter::StoreWriter(StoreFileSystem& fileSystem, Report report)
    : _fileSystem(fileSystem), _report(std::move(report)), _thread([this] { _run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock so the thread cannot miss it between testing its condition and going to
    // sleep.
    _stopping = true;
  }
  _wake.notify_one();
  _thread.join();
}

void StoreWriter::enqueue(QString folder, QString name, Encoder encode) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(Job{std::move(folder), std::move(name), std::move(encode)});
  }
  _wake.notify_one();
}

void StoreWriter::retryUnsaved(QString folder) {
  // The empty name is what marks a job as a retry round in _run.
  enqueue(std::move(folder), QString(), Encoder());
}

void StoreWriter::preserveBeforeReplacing(const QString& name, const QString& asideName) {
  std::lock_guard lock(_mutex);
  _asideNames.insert(name, asideName);
}

void StoreWriter::preserveEveryFileBeforeReplacing(const QString& asideSuffix) {
  std::lock_guard lock(_mutex);
  _asideSuffix = asideSuffix;
  // A new suffix starts over, so files already moved aside under an earlier one are moved again.
  _suffixHandled.clear();
}

void StoreWriter::waitForPendingWrites() {
  std::unique_lock lock(_mutex);
  // _busy covers the job already taken off the queue but still running; an empty queue alone would
  // end the wait too early.
  _drained.wait(lock, [this] { return _queue.empty() && !_busy; });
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
      // Set under the same lock as the removal, so a waiter cannot see an empty queue and an idle
      // thread while this job is pending.
      _busy = true;
    }
    // The lock is released here, so queueing does not wait for encoding or the disk.
    if (job.name.isEmpty())
      _retryRound(job.folder);
    else
      _perform(job);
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
    _failed(job.name, nullptr, SaveProblem{SaveStep::write, SaveCause::other, error});
    return;
  }
  _save(job.folder, job.name, QByteArray::fromStdString(text));
}

void StoreWriter::_retryRound(const QString& folder) {
  // Each attempt may drop its entry (saved) or keep it (failed again): walk a copy.
  const std::deque<Unsaved> round = _unsaved;
  for (const Unsaved& unsaved : round) {
    // Entries without a text failed while encoding and have nothing to write; they stay unsaved.
    if (unsaved.text)
      _save(folder, unsaved.name, *unsaved.text);
  }
  if (_report)
    _report(QString(), std::nullopt);
}

void StoreWriter::_save(const QString& folder, const QString& name, const QByteArray& text) {
  if (folder.isEmpty()) {
    // Already diagnosed when the folder failed to open: no line per change.
    _failed(name, &text,
            SaveProblem{SaveStep::folder, SaveCause::folderMissing,
                        QStringLiteral("用户数据目录不可用")});
    return;
  }
  QString error;
  // A failure to move the old file aside is also reported as a write step, since writeAtomic has
  // not run by then.
  SaveStep step = SaveStep::write;
  if (!_preserveUnreadable(folder, name, error) ||
      !writeAtomic(_fileSystem, folder, name, text, step, error)) {
    reportFailure(name, error);
    _failed(name, &text, SaveProblem{step, _fileSystem.diagnose(folder, text.size()), error});
    return;
  }
  const auto it = std::find_if(_unsaved.begin(), _unsaved.end(),
                               [&](const Unsaved& u) { return u.name == name; });
  // Success is reported only for a file that had failed before; ordinary saves stay silent.
  if (it != _unsaved.end()) {
    _unsaved.erase(it);
    if (_report)
      _report(name, std::nullopt);
  }
}

void StoreWriter::_failed(const QString& name, const QByteArray* text,
                          const SaveProblem& problem) {
  auto it = std::find_if(_unsaved.begin(), _unsaved.end(),
                         [&](const Unsaved& u) { return u.name == name; });
  // A file failing again keeps its place, and a null text keeps the one stored earlier.
  if (it == _unsaved.end())
    it = _unsaved.insert(_unsaved.end(), Unsaved{name, std::nullopt});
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
    if (asideName.isEmpty() && !_asideSuffix.isEmpty() && !_suffixHandled.contains(name)) {
      asideName = name + _asideSuffix;
      bySuffix = true;
    }
  }
  if (asideName.isEmpty())
    return true;
  const QString target = folder + QLatin1Char('/') + name;
  if (QFileInfo::exists(target)) {
    QString aside = asideName;
    // With "a.bak" and "a.bak-2" taken, the loop stops at "a.bak-3".
    for (int n = 2; QFileInfo::exists(folder + QLatin1Char('/') + aside); ++n)
      aside = asideName + QLatin1Char('-') + QString::number(n);
    QString renameError;
    if (!_fileSystem.rename(target, folder + QLatin1Char('/') + aside, renameError)) {
      error = QStringLiteral("无法保留旧文件：") + renameError;
      return false;
    }
    qWarning().noquote() << (bySuffix ? QStringLiteral("已有的 ") : QStringLiteral("无法读取的 ")) +
                                name + QStringLiteral(" 已保留为 ") + aside;
  }
  // Reached when the old file was moved or none was there, so the request is spent; the failing
  // path returned earlier and left it for the next write.
  std::lock_guard lock(_mutex);
  if (bySuffix)
    _suffixHandled.append(name);
  else
    _asideNames.remove(name);
  return true;
}
