#include "store/store_writer.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <exception>

#include "store/store_file_system.h"

namespace {

const QString kSavePrefix = QStringLiteral(".save-");

void reportFailure(const QString& name, const QString& error) {
  qWarning().noquote() << QStringLiteral("无法保存 ") + name + QStringLiteral("：") + error;
}

// Writes `bytes` as `folder`/`name` without ever leaving a partial target behind: the
// text goes into a fresh ".save-" folder first and only a rename touches the target.
bool writeAtomic(StoreFileSystem& fileSystem, const QString& folder, const QString& name,
                 const QByteArray& bytes, QString& error) {
  QTemporaryDir temporary(folder + QLatin1Char('/') + kSavePrefix + QStringLiteral("XXXXXX"));
  if (!temporary.isValid()) {
    error = temporary.errorString();
    return false;
  }
  const QString staged = temporary.filePath(name);
  const QString target = folder + QLatin1Char('/') + name;
  const bool written =
      fileSystem.writeDurably(staged, bytes, error) && fileSystem.rename(staged, target, error);
  // The folder goes in both cases; a failure to remove it must not hide the first error.
  temporary.remove();
  return written;
}

}  // namespace

StoreWriter::StoreWriter(StoreFileSystem& fileSystem)
    : _fileSystem(fileSystem), _thread([this] { _run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(_mutex);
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

void StoreWriter::preserveBeforeReplacing(const QString& name, const QString& asideName) {
  std::lock_guard lock(_mutex);
  _asideNames.insert(name, asideName);
}

void StoreWriter::waitForPendingWrites() {
  std::unique_lock lock(_mutex);
  _drained.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void StoreWriter::removeLeftoverSaveFolders(const QString& folder) {
  const QDir dir(folder);
  const QStringList leftovers =
      dir.entryList({kSavePrefix + QLatin1Char('*')},
                    QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
  for (const QString& name : leftovers) QDir(dir.filePath(name)).removeRecursively();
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
      _busy = true;
    }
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
    reportFailure(job.name, QString::fromUtf8(e.what()));
    return;
  }
  QString error;
  if (!_preserveUnreadable(job, error) ||
      !writeAtomic(_fileSystem, job.folder, job.name, QByteArray::fromStdString(text), error)) {
    reportFailure(job.name, error);
  }
}

bool StoreWriter::_preserveUnreadable(const Job& job, QString& error) {
  QString asideName;
  {
    std::lock_guard lock(_mutex);
    asideName = _asideNames.value(job.name);
  }
  if (asideName.isEmpty())
    return true;
  const QString target = job.folder + QLatin1Char('/') + job.name;
  if (QFileInfo::exists(target)) {
    QString aside = asideName;
    for (int n = 2; QFileInfo::exists(job.folder + QLatin1Char('/') + aside); ++n)
      aside = asideName + QLatin1Char('-') + QString::number(n);
    QString renameError;
    if (!_fileSystem.rename(target, job.folder + QLatin1Char('/') + aside, renameError)) {
      error = QStringLiteral("无法保留无法读取的旧文件：") + renameError;
      return false;
    }
    qWarning().noquote() << QStringLiteral("无法读取的 ") + job.name +
                                QStringLiteral(" 已保留为 ") + aside;
  }
  std::lock_guard lock(_mutex);
  _asideNames.remove(job.name);
  return true;
}
