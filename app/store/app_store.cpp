#include "store/app_store.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <iterator>
#include <memory>

#include "data/catalog.h"
#include "services/clock.h"
#include "store/backup/restore_plan.h"
#include "store/json_array_reader.h"
#include "store/record_reader.h"
#include "store/record_statistics.h"
#include "store/recovery/record_recovery.h"
#include "store/store_file_system.h"

namespace {

const QString kSettingsFile = QStringLiteral("settings.json");
const QString kRecordsFile = QStringLiteral("records.json");
const QString kArticlesFile = QStringLiteral("articles.json");
const QString kWritingEntriesFile = QStringLiteral("writing_entries.json");
const QString kKeyStatsFile = QStringLiteral("key_stats.json");
const QString kMistakesFile = QStringLiteral("mistakes.json");
const QString kWordListsFile = QStringLiteral("word_lists.json");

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

template <typename Item>
QList<Item> decodeCollection(const QByteArray& bytes) {
  return readJsonArrayOf<Item>(bytes);
}

template <>
RecordList decodeCollection<PracticeRecord>(const QByteArray& bytes) {
  return readRecords(bytes);
}

// The collection in the data folder's file `name`; empty when there is none or it
// cannot be read.
template <typename Item>
QList<Item> readCollection(StoreFiles& files, const QString& name) {
  QList<Item> items;
  files.read(name, [&items](const QByteArray& bytes) { items = decodeCollection<Item>(bytes); });
  return items;
}

}  // namespace

AppStore::AppStore(Clock& clock, QString dataFolder, StoreFileSystem* fileSystem, QObject* parent)
    : QObject(parent),
      _clock(clock),
      _files(clock, std::move(dataFolder), fileSystem ? *fileSystem : StoreFileSystem::standard()) {
  _journal = std::make_unique<RecordJournal>(
      _files.writer(), _files.fileSystem(), [this](const QString& id) {
        // From the writer thread; dropped unread should the store be gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, id] {
              _savedRecordIds.insert(id);
              Q_EMIT recordSaved(id);
            },
            Qt::QueuedConnection);
      });
  connect(&_files, &StoreFiles::healthChanged, this, &AppStore::saveHealthChanged);
  connect(&_files, &StoreFiles::retried, this, &AppStore::saveRetried);
}

// The journal is folded at close; the files' own destructor makes the last attempt to
// save.
AppStore::~AppStore() {
  _journal->foldPending();
}

void AppStore::readFiles() {
  if (_healthBeforeLoad)
    return;
  _healthBeforeLoad = _files.health();
  if (!_files.open()) {
    _journal->open(QString(), RecordList(), 0);
    return;
  }
  RecordList loaded = readCollection<PracticeRecord>(_files, kRecordsFile);
  const auto newerFirst = [](const auto& a, const auto& b) { return a.date > b.date; };
  // The file is written newest first; sorting it again would move every record.
  if (!std::is_sorted(loaded.begin(), loaded.end(), newerFirst))
    std::stable_sort(loaded.begin(), loaded.end(), newerFirst);
  const qsizetype journalLines = _replayJournal(loaded);
  // The writer's copy shares the records' buffer until the first change, which then
  // copies them once (with room at the front, where new runs go). Start-up pays for
  // neither a second copy nor its memory.
  _records = loaded;
  _progress.reset();
  _journal->open(_files.directory(), std::move(loaded), journalLines);

  _loadKeyStats();
  _loadMistakes();
  _articles.append(readCollection<CustomArticle>(_files, kArticlesFile));
  _writingEntries.append(readCollection<WritingEntry>(_files, kWritingEntriesFile));
  _wordLists.append(readCollection<WordList>(_files, kWordListsFile));
  std::stable_sort(_writingEntries.begin(), _writingEntries.end(),
                   [](const auto& a, const auto& b) { return a.updatedAt > b.updatedAt; });
  // Data of older versions is not imported: the ".legacy-import-v1" marker of an
  // earlier import changes nothing, so it is not even looked at.
  _settings.writingEntryID = _writingEntries.isEmpty() ? QString() : _writingEntries[0].id;
}

void AppStore::load(const Catalog& catalog) {
  _catalog = &catalog;
  // A loaded catalog always has the English defaults; a content without Chinese
  // textbooks leaves that id empty.
  const GameLevelPtr level = catalog.defaultLevel();
  const GameTextbookPtr chinese = catalog.defaultTextbookFor(GameScript::chinese);
  const GameTextbookPtr english = catalog.defaultTextbookFor(GameScript::english);
  _settings.gameLevelID = level ? level->id : QString();
  _settings.gameChineseTextbookID = chinese ? chinese->id : QString();
  _settings.gameEnglishTextbookID = english ? english->id : QString();

  readFiles();
  if (!_files.directory().isEmpty())
    _loadSettings(catalog);
  if (_files.health() != *_healthBeforeLoad)
    Q_EMIT saveHealthChanged();
  Q_EMIT changed();
}

void AppStore::waitForPendingWrites() {
  _journal->foldPending();
  _files.waitForPendingWrites();
}

qsizetype AppStore::_replayJournal(RecordList& records) {
  QFile file(_files.directory() + QLatin1Char('/') + recordjournal::kJournalFile);
  if (!file.exists())
    return 0;
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning().noquote() << QStringLiteral("无法读取 ") + recordjournal::kJournalFile +
                                QStringLiteral("：") + file.errorString();
    return 0;
  }
  qsizetype bad = 0;
  const qsizetype lines = recordjournal::replay(file.readAll(), records, bad);
  if (bad > 0) {
    // The next fold removes the journal; lines it could not read stay in a copy.
    file.close();
    const QString copy = recordjournal::kJournalFile + QStringLiteral(".unreadable-") +
                         QString::number(_clock.nowMicros());
    if (file.copy(_files.directory() + QLatin1Char('/') + copy))
      _files.noteSetAside(recordjournal::kJournalFile, copy);
  }
  return lines;
}

void AppStore::retrySaving() {
  _files.retry();
}

void AppStore::_loadSettings(const Catalog& catalog) {
  // A file that is not JSON at all is kept aside before the next save replaces it; one
  // with a value of the wrong type is read up to that key, without a diagnostic.
  Json value;
  _files.read(kSettingsFile, [&value](const QByteArray& bytes) {
    value = Json::parse(bytes.constBegin(), bytes.constEnd());
  });
  if (!value.is_object())
    return;
  _settings.read(value, _settingsLookups(catalog));
}

SettingsLookups AppStore::_settingsLookups(const Catalog& catalog) const {
  SettingsLookups lookups;
  // The level of an own word list is known too.
  lookups.hasLevel = [this, &catalog](const QString& id) {
    return catalog.level(id) != nullptr ||
           std::any_of(_wordLists.cbegin(), _wordLists.cend(), [&id](const WordList& list) {
             return QLatin1String(WordList::kLevelPrefix) + list.id == id;
           });
  };
  lookups.hasTextbook = [&catalog](const QString& id) { return catalog.textbook(id) != nullptr; };
  lookups.hasWritingEntry = [this](const QString& id) { return writingEntryByID(id).has_value(); };
  return lookups;
}

void AppStore::restoreFrom(const RestorePlan& plan) {
  const DataSet& merged = plan.merged;
  for (const QString& name : plan.changedFiles) {
    const QByteArray bytes = merged.files.value(name);
    if (name == kRecordsFile) {
      _records = merged.records;
      _progress.reset();
      _journal->replace(merged.records, bytes);
    } else if (name != kSettingsFile) {
      if (name == kKeyStatsFile)
        _keyStats = merged.keyStats;
      else if (name == kArticlesFile)
        _articles = merged.articles;
      else if (name == kWritingEntriesFile)
        _writingEntries = merged.writingEntries;
      else if (name == kWordListsFile)
        _wordLists = merged.wordLists;
      else if (name == kMistakesFile)
        _mistakes = merged.mistakes;
      _files.write(name, [bytes] { return bytes.toStdString(); });
    }
  }
  // After the entries, which the restored active entry must name. The settings are
  // saved as read, so that the file says what the program now shows even where the
  // backup's file left a key out or named something this catalog does not have.
  if (plan.changedFiles.contains(kSettingsFile) && merged.settings) {
    _settings.read(*merged.settings, _settingsLookups(_catalog ? *_catalog : Catalog::instance()));
    _saveSettings();
  }
  Q_EMIT changed();
}

RecordRecovery AppStore::recoverRecords(const QString& asideName) {
  RecordRecovery recovery;
  QFile file(_files.directory() + QLatin1Char('/') + asideName);
  if (_files.directory().isEmpty() || !file.open(QIODevice::ReadOnly)) {
    recovery.error = file.errorString();
    return recovery;
  }
  const LenientRecords found = readRecordsLeniently(file.readAll());
  RecordMerge merge = mergeRecords(_records, found.records);
  recovery.added = merge.added;
  recovery.duplicates = merge.duplicates;
  recovery.unreadable = found.unreadable;
  if (merge.added == 0)
    return recovery;
  _records = merge.records;
  _progress.reset();
  _journal->replace(std::move(merge.records), QByteArray::fromStdString(encodeList(_records)));
  Q_EMIT changed();
  return recovery;
}

// Writing.

void AppStore::_saveSettings() {
  _files.write(kSettingsFile, [json = _settings.toJson()] { return encode(json); });
}

void AppStore::_saveArticles() {
  _files.write(kArticlesFile, [snapshot = _articles] { return encodeList(snapshot); });
}

void AppStore::_saveWordLists() {
  _files.write(kWordListsFile, [snapshot = _wordLists] { return encodeList(snapshot); });
}

void AppStore::_saveWritingEntries() {
  _files.write(kWritingEntriesFile, [snapshot = _writingEntries] { return encodeList(snapshot); });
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

void AppStore::setShuangpinSchemeName(const QString& name) {
  _setName(_settings.shuangpinScheme, settingvalues::shuangpinSchemes(), name);
}

void AppStore::setWritingPaperName(const QString& name) {
  _setName(_settings.writingPaper, settingvalues::writingPapers(), name);
}

void AppStore::setDailyGoalMinutes(int minutes) {
  const int goal = settingvalues::clampedGoal(minutes);
  if (goal == _settings.dailyGoalMinutes)
    return;
  _settings.dailyGoalMinutes = goal;
  _saveAndNotify();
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
  if (_progress)
    _progress->add(record);
  _journal->add(record, _records.size());
  Q_EMIT changed();
}

void AppStore::addRecord(const PracticeRecord& record, const KeyTally& keys) {
  _keyStats.add(keys);
  _saveKeyStats();
  addRecord(record);
}

void AppStore::clearRecords() {
  _records.clear();
  _progress.reset();
  _journal->clear();
  // Nothing counted yet: no key statistics file to empty (nor to create).
  if (!_keyStats.isEmpty()) {
    _keyStats.clear();
    _saveKeyStats();
  }
  Q_EMIT changed();
}

const LessonProgress& AppStore::lessonProgress() const {
  if (!_progress)
    _progress.emplace(_records);
  return *_progress;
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
  // Like an unreadable collection: the statistics start afresh, the file is kept aside.
  _files.read(kKeyStatsFile, [this](const QByteArray& bytes) {
    _keyStats = KeyStats::fromJson(Json::parse(bytes.constBegin(), bytes.constEnd()));
  });
}

void AppStore::_saveKeyStats() {
  // The statistics are bounded by the keys there are, so the snapshot is small; its
  // maps are shared with the store's until the next run changes them.
  _files.write(kKeyStatsFile, [snapshot = _keyStats] { return encode(snapshot.toJson()); });
}

// The mistake notebook.

void AppStore::_loadMistakes() {
  // Like the key statistics: an unreadable notebook starts afresh and is kept aside.
  _files.read(kMistakesFile, [this](const QByteArray& bytes) {
    _mistakes = MistakeBook::fromJson(Json::parse(bytes.constBegin(), bytes.constEnd()));
  });
}

void AppStore::_saveMistakes() {
  _files.write(kMistakesFile, [snapshot = _mistakes] { return encode(snapshot.toJson()); });
}

void AppStore::_takeMistakes(const QString& lessonID, const MistakeTally& mistakes) {
  if (_mistakes.takeRun(lessonID, mistakes, _clock.nowMicros()))
    _saveMistakes();
}

void AppStore::addRecord(const PracticeRecord& record, const KeyTally& keys,
                         const MistakeTally& mistakes) {
  _takeMistakes(record.lessonID, mistakes);
  addRecord(record, keys);
}

void AppStore::addRecord(const PracticeRecord& record, const MistakeTally& mistakes) {
  _takeMistakes(record.lessonID, mistakes);
  addRecord(record);
}

void AppStore::deleteMistake(const MistakeKey& key) {
  if (!_mistakes.remove(key))
    return;
  _saveMistakes();
  Q_EMIT changed();
}

void AppStore::markMistakeKnown(const MistakeKey& key) {
  if (!_mistakes.markKnown(key))
    return;
  _saveMistakes();
  Q_EMIT changed();
}

void AppStore::clearMistakes() {
  if (_mistakes.isEmpty())
    return;
  _mistakes.clear();
  _saveMistakes();
  Q_EMIT changed();
}

void AppStore::setMistakeRunsToLeave(int runs) {
  if (!_mistakes.setRunsToLeave(runs))
    return;
  _saveMistakes();
  Q_EMIT changed();
}

void AppStore::startMistakeReview(GameScript script) {
  _mistakes.startReview(script);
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

// Word lists.

void AppStore::saveWordList(const WordList& list) {
  const auto it = std::find_if(_wordLists.begin(), _wordLists.end(),
                               [&](const auto& each) { return each.id == list.id; });
  if (it != _wordLists.end())
    *it = list;
  else
    _wordLists.append(list);
  _saveWordLists();
  Q_EMIT changed();
}

void AppStore::deleteWordList(const QString& id) {
  _wordLists.removeIf([&](const auto& each) { return each.id == id; });
  _saveWordLists();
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
