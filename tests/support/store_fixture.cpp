#include "support/store_fixture.h"

#include <QFileInfo>
#include <QMutexLocker>

namespace testsupport {

GameCatalogView smallGameCatalog() {
  GameCatalogView view;
  view.defaultLevelID = QStringLiteral("en-3a-1");
  view.defaultChineseTextbookID = QStringLiteral("zh-3a");
  view.defaultEnglishTextbookID = QStringLiteral("en-3a");
  view.hasLevel = [](const QString& id) {
    return id == QLatin1String("en-3a-1") || id == QLatin1String("zh-3a-1");
  };
  view.hasTextbook = [](const QString& id) {
    return QStringList{"en-3a", "en-4a", "zh-3a", "zh-4a"}.contains(id);
  };
  return view;
}

bool RecordingFileSystem::writeDurably(const QString& path, const QByteArray& bytes,
                                       QString& error) {
  if (_shouldFail(Step::write, path, error))
    return false;
  return StoreFileSystem::writeDurably(path, bytes, error);
}

bool RecordingFileSystem::rename(const QString& from, const QString& to, QString& error) {
  if (_shouldFail(Step::rename, to, error))
    return false;
  if (!StoreFileSystem::rename(from, to, error))
    return false;
  QMutexLocker lock(&_mutex);
  _replaced.append(QFileInfo(to).fileName());
  return true;
}

void RecordingFileSystem::failNext(Step step, const QString& fileName, int count,
                                   const QString& error) {
  QMutexLocker lock(&_mutex);
  _failStep = step;
  _failName = fileName;
  _failCount = count;
  _failError = error;
}

QStringList RecordingFileSystem::replaced() const {
  QMutexLocker lock(&_mutex);
  return _replaced;
}

int RecordingFileSystem::replacedCount(const QString& fileName) const {
  return static_cast<int>(replaced().count(fileName));
}

bool RecordingFileSystem::_shouldFail(Step step, const QString& path, QString& error) {
  QMutexLocker lock(&_mutex);
  if (_failCount == 0 || step != _failStep || !QFileInfo(path).fileName().startsWith(_failName))
    return false;
  --_failCount;
  error = _failError;
  return true;
}

namespace {

QMutex catcherMutex;
QStringList caught;
QtMessageHandler previousHandler = nullptr;

void catchMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  QMutexLocker lock(&catcherMutex);
  caught.append(message);
}

}  // namespace

MessageCatcher::MessageCatcher() {
  {
    QMutexLocker lock(&catcherMutex);
    caught.clear();
  }
  previousHandler = qInstallMessageHandler(catchMessage);
}

MessageCatcher::~MessageCatcher() {
  qInstallMessageHandler(previousHandler);
}

QStringList MessageCatcher::messages() const {
  QMutexLocker lock(&catcherMutex);
  return caught;
}

QStringList MessageCatcher::startingWith(const QString& prefix) const {
  QStringList result;
  for (const QString& message : messages()) {
    if (message.startsWith(prefix))
      result.append(message);
  }
  return result;
}

}  // namespace testsupport
