#include "store/app_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "data/catalog.h"
#include "services/clock.h"
#include "services/mapped_file.h"
#include "store/json_array_reader.h"
#include "store/record_reader.h"
#include "store/record_statistics.h"
#include "store/store_file_system.h"

namespace {

const QString kSettingsFile = QStringLiteral("settings.json");
const QString kRecordsFile = QStringLiteral("records.json");
const QString kArticlesFile = QStringLiteral("articles.json");
const QString kWritingEntriesFile = QStringLiteral("writing_entries.json");
const QString kKeyStatsFile = QStringLiteral("key_stats.json");

// Two spaces per level, keys in insertion order, non-ASCII as it is, whole reals as
// "220.0": the form every store file has. No newline follows the closing bracket.
std::string encode(const Json& value) {
  return value.dump(2);
}

template <typename List>
std::string encodeList(const List& items) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(item.toJson());
  return encode(array);
}

// The whole file, for a parser that copies what it keeps. The store replaces its files
// whole, so mapping them is safe.
std::unique_ptr<MappedFile> openWholeFile(const QString& path) {
  auto file = std::make_unique<MappedFile>(path);
  if (!file->isOpen())
    throw std::runtime_error(file->errorString().toStdString());
  return file;
}

template <typename Item>
QList<Item> decodeCollection(const QByteArray& bytes) {
  return readJsonArrayOf<Item>(bytes);
}

template <>
RecordList decodeCollection<PracticeRecord>(const QByteArray& bytes) {
  return readRecords(bytes);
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

AppStore::AppStore(Clock& clock, QString dataFolder, StoreFileSystem* fileSystem, QObject* parent)
    : QObject(parent),
      _clock(clock),
      _fileSystem(fileSystem ? *fileSystem : StoreFileSystem::standard()),
      _dataFolder(std::move(dataFolder)),
      _writer(std::make_unique<StoreWriter>(
          _fileSystem, [this](const QString& name, const std::optional<SaveProblem>& problem) {
            _receiveReport(name, problem);
          })) {}

AppStore::~AppStore() {
  // The last chance for what could not be saved so far. No view listens any more.
  _writer->waitForPendingWrites();
  _applyReports(false);
  if (!_health.unsavedFiles().isEmpty()) {
    if (_dataDirectory.isEmpty())
      _openDataDirectoryLate();
    else
      recreateIfGone(_dataDirectory);
    _writer->retryUnsaved(_dataDirectory);
  }
  _writer.reset();
}

QString AppStore::defaultDataFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return base.isEmpty() ? QString() : base + QStringLiteral("/Typeloom");
}

void AppStore::readFiles() {
  if (_healthBeforeLoad)
    return;
  _healthBeforeLoad = _health;
  const std::optional<SaveProblem> problem = _openDataDirectory();
  _health.setFolderProblem(problem);
  if (problem) {
    qWarning().noquote() << QStringLiteral("无法打开用户数据目录：") + problem->error;
    return;
  }
  RecordList loaded = _readCollection<PracticeRecord>(kRecordsFile);
  const auto newerFirst = [](const auto& a, const auto& b) { return a.date > b.date; };
  // The file is written newest first; sorting it again would move every record.
  if (!std::is_sorted(loaded.begin(), loaded.end(), newerFirst))
    std::stable_sort(loaded.begin(), loaded.end(), newerFirst);
  // The writer's copy shares the records' buffer until the first change, which then
  // copies them once (with room at the front, where new runs go). Start-up pays for
  // neither a second copy nor its memory.
  _records = loaded;
  *_writtenRecords = std::move(loaded);

  _loadKeyStats();
  _articles.append(_readCollection<CustomArticle>(kArticlesFile));
  _writingEntries.append(_readCollection<WritingEntry>(kWritingEntriesFile));
  std::stable_sort(_writingEntries.begin(), _writingEntries.end(),
                   [](const auto& a, const auto& b) { return a.updatedAt > b.updatedAt; });
  // Data of older versions is not imported: the ".legacy-import-v1" marker of an
  // earlier import changes nothing, so it is not even looked at.
  _settings.writingEntryID = _writingEntries.isEmpty() ? QString() : _writingEntries[0].id;
}

void AppStore::load(const Catalog& catalog) {
  // A loaded catalog always has the English defaults; a content without Chinese
  // textbooks leaves that id empty.
  const GameLevelPtr level = catalog.defaultLevel();
  const GameTextbookPtr chinese = catalog.defaultTextbookFor(GameScript::chinese);
  const GameTextbookPtr english = catalog.defaultTextbookFor(GameScript::english);
  _settings.gameLevelID = level ? level->id : QString();
  _settings.gameChineseTextbookID = chinese ? chinese->id : QString();
  _settings.gameEnglishTextbookID = english ? english->id : QString();

  readFiles();
  if (!_dataDirectory.isEmpty())
    _loadSettings(catalog);
  if (_health != *_healthBeforeLoad)
    Q_EMIT saveHealthChanged();
  Q_EMIT changed();
}

void AppStore::waitForPendingWrites() {
  _writer->waitForPendingWrites();
  _applyReports();
}

void AppStore::retrySaving() {
  if (_dataDirectory.isEmpty()) {
    const SaveHealth before = _health;
    _openDataDirectoryLate();
    if (_health != before)
      Q_EMIT saveHealthChanged();
  } else {
    recreateIfGone(_dataDirectory);
  }
  _writer->retryUnsaved(_dataDirectory);
}


void AppStore::_openDataDirectoryLate() {
  const std::optional<SaveProblem> problem = _openDataDirectory();
  if (!problem) {
    // Nothing was read from this folder: whatever is there now came from elsewhere
    // (another copy of the program, a drive back in place) and is kept, not replaced.
    _writer->preserveEveryFileBeforeReplacing(QStringLiteral(".kept-") +
                                              fileStamp(_clock.nowMicros()));
  }
  _health.setFolderProblem(problem);
}

std::optional<SaveProblem> AppStore::_openDataDirectory() {
  const QString folder = _dataFolder.isEmpty() ? defaultDataFolder() : _dataFolder;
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
  _dataDirectory = folder;
  // Nothing can be queued for this folder before this point, so no write of ours is in
  // progress there.
  StoreWriter::removeLeftoverSaveFolders(folder);
  return std::nullopt;
}

void AppStore::_receiveReport(const QString& name, const std::optional<SaveProblem>& problem) {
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

void AppStore::_applyReports(bool notify) {
  std::vector<WriteReport> reports;
  {
    std::lock_guard lock(_reportMutex);
    reports.swap(_reports);
  }
  bool healthChanged = false;
  int retries = 0;
  for (const WriteReport& report : reports) {
    if (report.name.isEmpty()) {
      ++retries;
    } else if (!report.problem) {
      healthChanged |= _health.markSaved(report.name);
    } else if (report.problem->step == SaveStep::folder && _health.folderProblem()) {
      // The writer only knows that there was no folder; the store knows why.
      healthChanged |= _health.markUnsaved(report.name, *_health.folderProblem());
    } else {
      healthChanged |= _health.markUnsaved(report.name, *report.problem);
    }
  }
  if (!notify)
    return;
  if (healthChanged)
    Q_EMIT saveHealthChanged();
  for (int i = 0; i < retries; ++i) Q_EMIT saveRetried();
}

template <typename Item>
QList<Item> AppStore::_readCollection(const QString& name) {
  const QString path = _dataDirectory + QLatin1Char('/') + name;
  if (!QFileInfo::exists(path))
    return {};
  try {
    return decodeCollection<Item>(openWholeFile(path)->bytes());
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("无法读取 ") + name + QStringLiteral("：") +
                                QString::fromUtf8(e.what());
  }
  // The collection starts empty, and its next save would replace the user's file with
  // that; the file is moved aside first so that it can still be recovered.
  _writer->preserveBeforeReplacing(
      name, name + QStringLiteral(".unreadable-") + fileStamp(_clock.nowMicros()));
  return {};
}

void AppStore::_loadSettings(const Catalog& catalog) {
  // A missing, unreadable or malformed file leaves every setting at its default,
  // without a diagnostic.
  const QString path = _dataDirectory + QLatin1Char('/') + kSettingsFile;
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly))
    return;
  const QByteArray bytes = file.readAll();
  const Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (value.is_discarded())
    return;
  SettingsLookups lookups;
  lookups.hasLevel = [&catalog](const QString& id) { return catalog.level(id) != nullptr; };
  lookups.hasTextbook = [&catalog](const QString& id) { return catalog.textbook(id) != nullptr; };
  lookups.hasWritingEntry = [this](const QString& id) { return writingEntryByID(id).has_value(); };
  _settings.read(value, lookups);
}

// Writing.

void AppStore::_write(const QString& name, StoreWriter::Encoder encoder) {
  // Without a data folder the write fails at once, and the writer keeps its content
  // until a retry finds the folder.
  _writer->enqueue(_dataDirectory, name, std::move(encoder));
}

void AppStore::_saveSettings() {
  _write(kSettingsFile, [json = _settings.toJson()] { return encode(json); });
}

void AppStore::_saveRecords(std::function<void(RecordList&)> change) {
  _write(kRecordsFile, [written = _writtenRecords, change = std::move(change)] {
    change(*written);
    return encodeList(*written);
  });
}

void AppStore::_saveArticles() {
  _write(kArticlesFile, [snapshot = _articles] { return encodeList(snapshot); });
}

void AppStore::_saveWritingEntries() {
  _write(kWritingEntriesFile, [snapshot = _writingEntries] { return encodeList(snapshot); });
}

void AppStore::_saveAndNotify() {
  _saveSettings();
  Q_EMIT changed();
}

void AppStore::_setName(QString& field, const QStringList& names, const QString& name,
                        bool onlyChanged) {
  if (!names.contains(name) || (onlyChanged && field == name))
    return;
  field = name;
  _saveAndNotify();
}

void AppStore::_setScale(double& field, SettingRange range, double value) {
  field = range.clamp(value);
  _saveAndNotify();
}

// Settings.

KeyboardVariant AppStore::keyboardVariantOption() const {
  return keyboardVariantFromName(_settings.keyboardVariant);
}

AppearanceMode AppStore::appearanceModeOption() const {
  return ThemeTokens::appearanceModeFromID(_settings.appearanceMode);
}

const ThemeSkin& AppStore::activeSkin() const {
  return ThemeTokens::skin(_settings.skinId);
}

void AppStore::setAppearanceMode(AppearanceMode mode) {
  setAppearanceModeName(name(mode));
}

void AppStore::setAppearanceModeName(const QString& name) {
  _setName(_settings.appearanceMode, settingvalues::appearanceModes(), name, true);
}

void AppStore::setSkinId(const QString& id) {
  _setName(_settings.skinId, settingvalues::skinIds(), id, true);
}

void AppStore::setSoundEnabled(bool enabled) {
  _settings.soundEnabled = enabled;
  _saveAndNotify();
}

void AppStore::setShowKeyboard(bool show) {
  _settings.showKeyboard = show;
  _saveAndNotify();
}

void AppStore::setKeyboardVariant(KeyboardVariant variant) {
  _setName(_settings.keyboardVariant, settingvalues::keyboardVariants(), name(variant), true);
}

void AppStore::setPracticeKeyboardHeight(double height) {
  // Called for every step of a drag: the file follows, but nothing is rebuilt.
  _settings.practiceKeyboardHeight = settingvalues::kKeyboardHeight.clamp(height);
  _saveSettings();
}

void AppStore::setInterfaceTextScale(double scale) {
  _setScale(_settings.interfaceTextScale, settingvalues::kInterfaceTextScale, scale);
}

void AppStore::setPracticeTextScale(double scale) {
  _setScale(_settings.practiceTextScale, settingvalues::kPracticeTextScale, scale);
}

void AppStore::setPracticeTextWidth(double width) {
  _setScale(_settings.practiceTextWidth, settingvalues::kPracticeTextWidth, width);
}

void AppStore::setShowPinyin(bool show) {
  _settings.showPinyin = show;
  _saveAndNotify();
}

void AppStore::setPracticeFontName(const QString& name) {
  _setName(_settings.practiceFont, settingvalues::practiceFonts(), name);
}

void AppStore::setWritingPaperName(const QString& name) {
  _setName(_settings.writingPaper, settingvalues::writingPapers(), name);
}

void AppStore::setWritingTextScale(double scale) {
  _setScale(_settings.writingTextScale, settingvalues::kWritingTextScale, scale);
}

void AppStore::setWritingFontName(const QString& name) {
  _setName(_settings.writingFont, settingvalues::practiceFonts(), name);
}

void AppStore::setGameLevelID(const QString& id) {
  _settings.gameLevelID = id;
  _saveAndNotify();
}

void AppStore::setChineseTextbookID(const QString& id) {
  _settings.gameChineseTextbookID = id;
  _saveAndNotify();
}

void AppStore::setEnglishTextbookID(const QString& id) {
  _settings.gameEnglishTextbookID = id;
  _saveAndNotify();
}

void AppStore::setTextbookIDFor(GameScript script, const QString& id) {
  if (script == GameScript::chinese)
    setChineseTextbookID(id);
  else
    setEnglishTextbookID(id);
}

GameSpeed AppStore::speedOption() const {
  return gameSpeedFromName(_settings.gameSpeed);
}

GameKind AppStore::gameKindOption() const {
  return gameKindFromName(_settings.gameKind);
}

void AppStore::setGameSpeed(GameSpeed speed) {
  _setName(_settings.gameSpeed, settingvalues::gameSpeeds(), name(speed));
}

void AppStore::setGameKind(GameKind kind) {
  _setName(_settings.gameKind, settingvalues::gameKinds(), name(kind));
}

void AppStore::setWritingEntryID(const QString& id) {
  if (id == _settings.writingEntryID || !writingEntryByID(id))
    return;
  _settings.writingEntryID = id;
  _saveAndNotify();
}

// Records.

RecordList AppStore::practiceRecords() const {
  RecordList result;
  std::copy_if(_records.cbegin(), _records.cend(), std::back_inserter(result),
               [](const auto& r) { return r.mode != PracticeMode::game; });
  return result;
}

RecordList AppStore::gameRecords() const {
  RecordList result;
  std::copy_if(_records.cbegin(), _records.cend(), std::back_inserter(result),
               [](const auto& r) { return r.mode == PracticeMode::game; });
  return result;
}

void AppStore::addRecord(const PracticeRecord& record) {
  // New runs are the newest, so they go to the front without sorting.
  _records.prepend(record);
  _saveRecords([record](RecordList& written) { written.prepend(record); });
  Q_EMIT changed();
}

void AppStore::addRecord(const PracticeRecord& record, const KeyTally& keys) {
  _keyStats.add(keys);
  _saveKeyStats();
  addRecord(record);
}

void AppStore::clearRecords() {
  _records.clear();
  _saveRecords([](RecordList& written) { written.clear(); });
  // Nothing counted yet: no key statistics file to empty (nor to create).
  if (!_keyStats.isEmpty()) {
    _keyStats.clear();
    _saveKeyStats();
  }
  Q_EMIT changed();
}

int AppStore::todayCount() const {
  return recordstats::todayCount(_records, _clock.nowMicros());
}

double AppStore::todayDuration() const {
  return recordstats::todayDuration(_records, _clock.nowMicros());
}

double AppStore::totalDuration() const {
  return recordstats::totalDuration(_records);
}

double AppStore::averageAccuracy() const {
  return recordstats::averageAccuracy(_records);
}

double AppStore::bestSpeed() const {
  return recordstats::bestSpeed(_records);
}

int AppStore::currentStreak() const {
  return recordstats::currentStreak(_records, _clock.nowMicros());
}

std::optional<double> AppStore::bestSpeedFor(const QString& lessonID) const {
  return recordstats::bestSpeedFor(_records, lessonID);
}

double AppStore::averageSpeedFor(PracticeMode mode) const {
  return recordstats::averageSpeedFor(_records, mode);
}

qint64 AppStore::bestGameScoreFor(const QString& recordID) const {
  return recordstats::bestGameScoreFor(_records, recordID);
}

// Key statistics.

void AppStore::_loadKeyStats() {
  const QString path = _dataDirectory + QLatin1Char('/') + kKeyStatsFile;
  if (!QFileInfo::exists(path))
    return;
  try {
    const std::unique_ptr<MappedFile> file = openWholeFile(path);
    const QByteArray& bytes = file->bytes();
    _keyStats = KeyStats::fromJson(Json::parse(bytes.constBegin(), bytes.constEnd()));
    return;
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("无法读取 ") + kKeyStatsFile + QStringLiteral("：") +
                                QString::fromUtf8(e.what());
  }
  // Like an unreadable collection: the statistics start afresh, the file is kept aside.
  _writer->preserveBeforeReplacing(kKeyStatsFile, kKeyStatsFile + QStringLiteral(".unreadable-") +
                                                      fileStamp(_clock.nowMicros()));
}

void AppStore::_saveKeyStats() {
  // The statistics are bounded by the keys there are, so the snapshot is small; its
  // maps are shared with the store's until the next run changes them.
  _write(kKeyStatsFile, [snapshot = _keyStats] { return encode(snapshot.toJson()); });
}

// Articles.

void AppStore::saveArticle(const CustomArticle& article) {
  const auto it = std::find_if(_articles.begin(), _articles.end(),
                               [&](const auto& a) { return a.id == article.id; });
  if (it != _articles.end())
    *it = article;
  else
    _articles.append(article);
  _saveArticles();
  Q_EMIT changed();
}

void AppStore::deleteArticle(const QString& id) {
  _articles.removeIf([&](const auto& a) { return a.id == id; });
  _saveArticles();
  Q_EMIT changed();
}

// Writing entries.

WritingEntry AppStore::createWritingEntry() {
  const qint64 now = _clock.nowMicros();
  WritingEntry entry{QString::number(now), QString(), QString(), now, now};
  _writingEntries.prepend(entry);
  _settings.writingEntryID = entry.id;
  _saveWritingEntries();
  _saveSettings();
  Q_EMIT changed();
  return entry;
}

void AppStore::saveWritingEntry(const WritingEntry& entry) {
  const auto it = std::find_if(_writingEntries.begin(), _writingEntries.end(),
                               [&](const auto& e) { return e.id == entry.id; });
  if (it != _writingEntries.end())
    *it = entry;
  else
    _writingEntries.prepend(entry);
  // Kept in memory only; the settings file picks it up with its next save.
  if (_settings.writingEntryID.isEmpty())
    _settings.writingEntryID = entry.id;
  _saveWritingEntries();
  Q_EMIT changed();
}

void AppStore::deleteWritingEntry(const QString& id) {
  _writingEntries.removeIf([&](const auto& e) { return e.id == id; });
  if (id == _settings.writingEntryID) {
    _settings.writingEntryID = _writingEntries.isEmpty() ? QString() : _writingEntries[0].id;
    _saveSettings();
  }
  _saveWritingEntries();
  Q_EMIT changed();
}

std::optional<WritingEntry> AppStore::writingEntryByID(const QString& id) const {
  for (const WritingEntry& entry : _writingEntries) {
    if (entry.id == id)
      return entry;
  }
  return std::nullopt;
}

std::optional<WritingEntry> AppStore::activeWritingEntry() const {
  if (auto active = writingEntryByID(_settings.writingEntryID))
    return active;
  if (_writingEntries.isEmpty())
    return std::nullopt;
  return _writingEntries.first();
}
