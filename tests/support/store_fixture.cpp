/*
 * Builds a small catalog in memory, makes chosen file operations fail on demand and gathers Qt
 * messages. A test arms a failure with failNext(); a matching write, append or rename then fails
 * before it touches the disk, and the next diagnose() reports the armed cause. Mutexes guard the
 * failure state, the log and the messages, because a writer thread may use them while the test
 * reads them.
 */
#include "support/store_fixture.h"

#include <QFileInfo>
#include <QMutexLocker>

namespace testsupport {

const Catalog& smallGameCatalog() {
  // Built on the first call and then shared by all callers for the rest of the run.
  static const CatalogPtr catalog = [] {
    Json levels = Json::array();
    Json textbooks = Json::array();
    for (const char* id : {"en-3a", "en-4a", "zh-3a", "zh-4a"}) {
      const std::string textbook = id;
      const bool chinese = textbook.starts_with("zh");
      const std::string script = chinese ? "chinese" : "english";
      Json word = {{"text", chinese ? "山" : "hill"},
                   {"pinyin", chinese ? "shan" : "hill"},
                   {"displayPinyin", chinese ? "shān" : ""},
                   {"isChinese", chinese}};
      levels.push_back({{"id", textbook + "-1"},
                        {"title", "第一课"},
                        {"subtitle", ""},
                        {"textbookID", textbook},
                        {"textbookTitle", textbook},
                        {"script", script},
                        {"words", Json::array({word})},
                        {"speedScale", 1.0},
                        {"spawnScale", 1.0}});
      // The grade is the digit at index 3 of the id: "zh-4a" gives 4. A new id must keep this
      // shape.
      textbooks.push_back({{"levelIDs", Json::array({textbook + "-1"})},
                           {"title", textbook},
                           {"id", textbook},
                           {"shortTitle", textbook},
                           {"grade", textbook[3] - '0'},
                           {"term", 1},
                           {"script", script}});
    }
    const Json games = {{"levels", levels}, {"textbooks", textbooks}};
    return Catalog::decode(R"({"lessons": [], "poems": []})", R"({"山": "shān"})",
                           QByteArray::fromStdString(games.dump()));
  }();
  return *catalog;
}

bool RecordingFileSystem::writeDurably(const QString& path, const QByteArray& bytes,
                                       QString& error) {
  if (_shouldFail(Step::write, path, error))
    return false;
  return StoreFileSystem::writeDurably(path, bytes, error);
}

bool RecordingFileSystem::appendDurably(const QString& path, const QByteArray& bytes,
                                        QString& error) {
  if (_shouldFail(Step::write, path, error))
    return false;
  return StoreFileSystem::appendDurably(path, bytes, error);
}

bool RecordingFileSystem::rename(const QString& from, const QString& to, QString& error) {
  if (_shouldFail(Step::rename, to, error))
    return false;
  if (!StoreFileSystem::rename(from, to, error))
    return false;
  // Locked only now because _shouldFail() takes the same non-recursive mutex. The name is logged
  // after the real rename succeeded, so failed ones never appear.
  QMutexLocker lock(&_mutex);
  _replaced.append(QFileInfo(to).fileName());
  return true;
}

SaveCause RecordingFileSystem::diagnose(const QString& folder, qint64 bytes) {
  {
    QMutexLocker lock(&_mutex);
    // The flag is used up by one call, so a later genuine failure gets the real diagnosis.
    if (_injected) {
      _injected = false;
      return _failCause;
    }
  }
  return StoreFileSystem::diagnose(folder, bytes);
}

void RecordingFileSystem::failNext(Step step, const QString& fileName, int count,
                                   const QString& error, SaveCause cause) {
  QMutexLocker lock(&_mutex);
  _failStep = step;
  _failName = fileName;
  _failCount = count;
  _failError = error;
  _failCause = cause;
}

QStringList RecordingFileSystem::replaced() const {
  QMutexLocker lock(&_mutex);
  return _replaced;
}

int RecordingFileSystem::replacedCount(const QString& fileName) const {
  return static_cast<int>(replaced().count(fileName));
}

// Takes the mutex itself, so callers must not hold it. A call for another step or file leaves the
// count alone; a match uses up one failure.
bool RecordingFileSystem::_shouldFail(Step step, const QString& path, QString& error) {
  QMutexLocker lock(&_mutex);
  if (_failCount == 0 || step != _failStep || !QFileInfo(path).fileName().startsWith(_failName))
    return false;
  --_failCount;
  error = _failError;
  _injected = true;
  return true;
}

namespace {

// Qt's message handler is a plain function without a context pointer, so this state is global and
// only one MessageCatcher may exist at a time.
QMutex catcherMutex;
QStringList caught;
QtMessageHandler previousHandler = nullptr;

// Messages are not passed on to the previous handler, so they stay out of the test output.
void catchMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
  QMutexLocker lock(&catcherMutex);
  caught.append(message);
}

}  // namespace

MessageCatcher::MessageCatcher() {
  {
    // Emptied before the handler is installed, so no new message is lost.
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
  // Works on a copy, so the mutex is not held while filtering.
  for (const QString& message : messages()) {
    if (message.startsWith(prefix))
      result.append(message);
  }
  return result;
}

}  // namespace testsupport
