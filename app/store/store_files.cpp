#include "store/store_files.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "services/clock.h"
#include "services/mapped_file.h"
#include "store/store_file_system.h"

namespace {

// The whole file, for a parser that copies what it keeps. The store replaces its files
// whole, so mapping them is safe.
std::unique_ptr<MappedFile> openWholeFile(const QString& path) {
  auto file = std::make_unique<MappedFile>(path);
  if (!file->isOpen())
    throw std::runtime_error(file->errorString().toStdString());
  return file;
}

// The moment in a file name's form, for the names files are kept under.
QString fileStamp(qint64 micros) {
  return QDateTime::fromMSecsSinceEpoch(micros / 1000).toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// A data folder removed while the program runs is created again, as at start: only on
// a retry, which the learner asks for, or at close, never behind their back on every
// change.
void recreateIfGone(const QString& folder) {
  if (QFileInfo::exists(folder))
    return;
  std::error_code code;
  std::filesystem::create_directories(folder.toStdU16String(), code);
}

}  // namespace

StoreFiles::StoreFiles(Clock& clock, QString dataFolder, StoreFileSystem& fileSystem,
                       QObject* parent)
    : QObject(parent),
      _clock(clock),
      _fileSystem(fileSystem),
      _dataFolder(std::move(dataFolder)),
      _writer(std::make_unique<StoreWriter>(
          _fileSystem, [this](const QString& name, const std::optional<SaveProblem>& problem) {
            _receiveReport(name, problem);
          })) {}

StoreFiles::~StoreFiles() {
  // The last chance for what could not be saved so far. No view listens any more.
  _writer->waitForPendingWrites();
  _applyReports(false);
  if (!_health.unsavedFiles().isEmpty()) {
    if (_directory.isEmpty())
      _openDirectoryLate();
    else
      recreateIfGone(_directory);
    _writer->retryUnsaved(_directory);
  }
  _writer.reset();
}

QString StoreFiles::defaultFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return base.isEmpty() ? QString() : base + QStringLiteral("/Typeloom");
}

bool StoreFiles::open() {
  const std::optional<SaveProblem> problem = _openDirectory();
  _health.setFolderProblem(problem);
  if (problem) {
    qWarning().noquote() << QStringLiteral("无法打开用户数据目录：") + problem->error;
    return false;
  }
  return true;
}

void StoreFiles::read(const QString& name, const std::function<void(const QByteArray&)>& decode) {
  const QString path = _directory + QLatin1Char('/') + name;
  if (!QFileInfo::exists(path))
    return;
  try {
    decode(openWholeFile(path)->bytes());
    return;
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("无法读取 ") + name + QStringLiteral("：") +
                                QString::fromUtf8(e.what());
  }
  // What the file held starts afresh, and its next save would replace the user's file
  // with that; the file is moved aside so that it can still be recovered. Now rather
  // than at that save, so that the learner can be told where it is, and told once: the
  // next start no longer finds it.
  const QString asideName = name + QStringLiteral(".unreadable-") + fileStamp(_clock.nowMicros());
  QString aside;
  QString error;
  bool moved = false;
  _writer->enqueueTask([&] {
    moved = StoreWriter::moveAside(_fileSystem, _directory, name, asideName, aside, error);
    QString syncError;
    if (moved && !aside.isEmpty())
      _fileSystem.syncFolder(_directory, syncError);
  });
  _writer->waitForPendingWrites();
  if (!moved) {
    qWarning().noquote() << QStringLiteral("无法保留 ") + name + QStringLiteral("：") + error;
    _writer->preserveBeforeReplacing(name, asideName);
    return;
  }
  if (aside.isEmpty())
    return;
  qWarning().noquote() << QStringLiteral("无法读取的 ") + name + QStringLiteral(" 已保留为 ") +
                              aside;
  _setAside.push_back(SetAsideFile{name, aside});
}

void StoreFiles::noteSetAside(const QString& name, const QString& asideName) {
  _setAside.push_back(SetAsideFile{name, asideName});
}

void StoreFiles::write(const QString& name, StoreWriter::Encoder encode) {
  // Without a data folder the write fails at once, and the writer keeps its content
  // until a retry finds the folder.
  _writer->enqueue(_directory, name, std::move(encode));
}

void StoreFiles::waitForPendingWrites() {
  _writer->waitForPendingWrites();
  _applyReports();
}

void StoreFiles::retry() {
  if (_directory.isEmpty()) {
    const SaveHealth before = _health;
    _openDirectoryLate();
    if (_health != before)
      Q_EMIT healthChanged();
  } else {
    recreateIfGone(_directory);
  }
  _writer->retryUnsaved(_directory);
}

void StoreFiles::_openDirectoryLate() {
  const std::optional<SaveProblem> problem = _openDirectory();
  if (!problem) {
    // Nothing was read from this folder: whatever is there now came from elsewhere
    // (another copy of the program, a drive back in place) and is kept, not replaced.
    _writer->preserveEveryFileBeforeReplacing(QStringLiteral(".kept-") +
                                              fileStamp(_clock.nowMicros()));
  }
  _health.setFolderProblem(problem);
}

std::optional<SaveProblem> StoreFiles::_openDirectory() {
  const QString folder = _dataFolder.isEmpty() ? defaultFolder() : _dataFolder;
  _health.setFolder(QDir::toNativeSeparators(folder));
  if (folder.isEmpty())
    return SaveProblem{SaveStep::folder, SaveCause::other,
                       QStringLiteral("系统没有提供用户数据位置")};
  std::error_code code;
  std::filesystem::create_directories(folder.toStdU16String(), code);
  if (code || !QFileInfo(folder).isDir()) {
    QString error = QStringLiteral("无法创建文件夹 ") + QDir::toNativeSeparators(folder);
    if (code)
      error += QStringLiteral("：") + QString::fromLocal8Bit(code.message());
    return SaveProblem{SaveStep::folder, _fileSystem.diagnose(folder, 0), error};
  }
  _directory = folder;
  // Nothing can be queued for this folder before this point, so no write of ours is in
  // progress there.
  StoreWriter::removeLeftoverSaveFolders(folder);
  return std::nullopt;
}

void StoreFiles::_receiveReport(const QString& name, const std::optional<SaveProblem>& problem) {
  bool first = false;
  {
    std::lock_guard lock(_reportMutex);
    first = _reports.empty();
    _reports.push_back(WriteReport{name, problem});
  }
  // One queued call takes every report that arrives before it runs.
  if (first)
    QMetaObject::invokeMethod(this, [this] { _applyReports(); }, Qt::QueuedConnection);
}

void StoreFiles::_applyReports(bool notify) {
  std::vector<WriteReport> reports;
  {
    std::lock_guard lock(_reportMutex);
    reports.swap(_reports);
  }
  bool changed = false;
  int retries = 0;
  for (const WriteReport& report : reports) {
    if (report.name.isEmpty()) {
      ++retries;
    } else if (!report.problem) {
      changed |= _health.markSaved(report.name);
    } else if (report.problem->step == SaveStep::folder && _health.folderProblem()) {
      // The writer only knows that there was no folder; the store knows why.
      changed |= _health.markUnsaved(report.name, *_health.folderProblem());
    } else {
      changed |= _health.markUnsaved(report.name, *report.problem);
    }
  }
  if (!notify)
    return;
  if (changed)
    Q_EMIT healthChanged();
  for (int i = 0; i < retries; ++i) Q_EMIT retried();
}
