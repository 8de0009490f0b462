#pragma once
// AppStore is the application's one persistent model: the user's settings, the practice
// records with their statistics, the per-key accuracy, the custom articles and the
// free-typing documents. It lives on the UI thread and emits changed() once after every
// change a view must show. `load` fills it from the data folder ("settings.json",
// "records.json", "key_stats.json", "mistakes.json", "articles.json",
// "writing_entries.json", "word_lists.json"); every
// change then queues a rewrite of the affected file. The UI thread only takes a
// snapshot: encoding and the atomic file replacement run on the store's writer thread,
// strictly in the order of the changes. No failure of the data folder or of a file
// reaches the caller; it is printed as a diagnostic and the store carries on with
// defaults, empty collections, or without saving. What is not saved is not lost,
// though: `saveHealth` tells which files are unsaved and why, the latest content of
// each is kept and tried again on the file's next change, on `retrySaving` and when the
// store closes.

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "models/article.h"
#include "models/game.h"
#include "models/game_kind.h"
#include "models/keyboard_variant.h"
#include "models/practice_mode.h"
#include "models/record.h"
#include "models/word_list.h"
#include "models/writing_entry.h"
#include "store/key_stats.h"
#include "store/mistake_book.h"
#include "store/lesson_progress.h"
#include "store/record_journal.h"
#include "store/save_health.h"
#include "store/settings.h"
#include "store/store_files.h"
#include "theme/tokens.h"

class Catalog;
class Clock;
struct RecordRecovery;
class KeyTally;
class MistakeTally;
class StoreFileSystem;
struct RestorePlan;

class AppStore : public QObject {
  Q_OBJECT

 public:
  // `clock` gives ids and "now" (new entries, today's figures, the streak). An empty
  // `dataFolder` means the per-user folder of defaultDataFolder(). `fileSystem` (the
  // real one when null) must outlive the store.
  explicit AppStore(Clock& clock, QString dataFolder = {}, StoreFileSystem* fileSystem = nullptr,
                    QObject* parent = nullptr);
  // Tries once more to save whatever is unsaved, then waits until every queued write
  // has reached the disk.
  ~AppStore() override;

  // The platform's per-user data folder + "/Typeloom"; empty when there is none.
  static QString defaultDataFolder() { return StoreFiles::defaultFolder(); }
  // The clock the store takes "now" from; views that make new items read it too.
  Clock& clock() const { return _clock; }

  // Fills the store from the data folder, creating the folder when it is missing, and
  // emits changed() once at the end. Called once, after the catalog has loaded: the
  // game settings start at its defaults and keep only ids it knows.
  void load(const Catalog& catalog);
  // The part of `load` that needs no catalog: opens the data folder and reads the
  // records, key statistics, articles and writing entries, without notifying. Start-up
  // calls it while the catalog is still loading; `load` then does the rest. Calling
  // it again, or from `load` after it, reads nothing twice.
  void readFiles();
  // The data folder once `load` has opened it; empty before, or when it failed. While
  // it is empty nothing is written.
  const QString& dataDirectory() const { return _files.directory(); }
  // Blocks until every write queued so far has finished (tests, benchmarks, shutdown),
  // with the records journal folded into "records.json"; the save health then reflects
  // them.
  void waitForPendingWrites();

  // Whether everything is saved, and if not, which files and why; saveHealthChanged()
  // follows every change. The data folder's problem is known from `load` on.
  const SaveHealth& saveHealth() const { return _files.health(); }
  // Tries again to save every unsaved file with its latest content, first opening the
  // data folder when that failed before. Returns at once; saveRetried() follows when
  // the attempt is over (after saveHealthChanged() when it changed anything).
  void retrySaving();

  // The files found unreadable at start and moved aside, in the order found.
  const std::vector<SetAsideFile>& setAsideFiles() const { return _files.setAsideFiles(); }
  // Reads what can still be read of the set-aside records file `asideName` (in the data
  // folder), adds every record whose id is not there yet, saves and notifies when it
  // added any. The file itself stays as it is.
  RecordRecovery recoverRecords(const QString& asideName);

  // Settings. Names and ids are returned as stored.
  const Settings& settings() const { return _settings; }
  const QString& appearanceMode() const { return _settings.appearanceMode; }
  AppearanceMode appearanceModeOption() const;
  const QString& skinId() const { return _settings.skinId; }
  // The skin named by skinId.
  const ThemeSkin& activeSkin() const;
  bool soundEnabled() const { return _settings.soundEnabled; }
  bool showKeyboard() const { return _settings.showKeyboard; }
  const QString& keyboardVariant() const { return _settings.keyboardVariant; }
  KeyboardVariant keyboardVariantOption() const;
  double practiceKeyboardHeight() const { return _settings.practiceKeyboardHeight; }
  double interfaceTextScale() const { return _settings.interfaceTextScale; }
  double practiceTextScale() const { return _settings.practiceTextScale; }
  double practiceTextWidth() const { return _settings.practiceTextWidth; }
  bool showPinyin() const { return _settings.showPinyin; }
  const QString& practiceFont() const { return _settings.practiceFont; }
  // "quanpin" or the id of the 双拼 scheme Chinese lessons are typed in.
  const QString& shuangpinScheme() const { return _settings.shuangpinScheme; }
  const QString& writingPaper() const { return _settings.writingPaper; }
  double writingTextScale() const { return _settings.writingTextScale; }
  const QString& writingFont() const { return _settings.writingFont; }
  const QString& gameLevelID() const { return _settings.gameLevelID; }
  const QString& gameChineseTextbookID() const { return _settings.gameChineseTextbookID; }
  const QString& gameEnglishTextbookID() const { return _settings.gameEnglishTextbookID; }
  const QString& gameSpeed() const { return _settings.gameSpeed; }
  GameSpeed speedOption() const;
  const QString& gameKind() const { return _settings.gameKind; }
  GameKind gameKindOption() const;
  const QString& writingEntryID() const { return _settings.writingEntryID; }
  int dailyGoalMinutes() const { return _settings.dailyGoalMinutes; }

  // Setters: each saves "settings.json" and notifies, unless stated otherwise. The
  // name setters ignore names that no member of their enumeration has.
  void setAppearanceMode(AppearanceMode mode);      // only when it differs
  void setAppearanceModeName(const QString& name);  // likewise, by the member's name
  void setSkinId(const QString& id);                // only a known skin, only when it differs
  void setSoundEnabled(bool enabled);
  void setShowKeyboard(bool show);
  void setKeyboardVariant(KeyboardVariant variant);  // only when it differs
  void setPracticeKeyboardHeight(double height);     // clamped; saved but not notified
  void setInterfaceTextScale(double scale);          // clamped
  void setPracticeTextScale(double scale);           // clamped
  void setPracticeTextWidth(double width);           // clamped
  void setShowPinyin(bool show);
  void setPracticeFontName(const QString& name);
  void setShuangpinSchemeName(const QString& name);
  void setWritingPaperName(const QString& name);
  void setWritingTextScale(double scale);  // clamped
  void setWritingFontName(const QString& name);
  void setGameLevelID(const QString& id);
  void setChineseTextbookID(const QString& id);
  void setEnglishTextbookID(const QString& id);
  void setTextbookIDFor(GameScript script, const QString& id);
  void setGameSpeed(GameSpeed speed);
  void setGameKind(GameKind kind);
  // Only an id of an existing entry that differs from the active one.
  void setWritingEntryID(const QString& id);
  void setDailyGoalMinutes(int minutes);  // clamped; only when it differs

  // Practice records, newest first.
  const RecordList& records() const { return _records; }
  RecordList practiceRecords() const;
  RecordList gameRecords() const;
  // Inserts a finished run at the front, saves, notifies. recordSaved(id) follows once
  // the record is on the disk.
  void addRecord(const PracticeRecord& record);
  // Whether the record of this id, added in this session, has reached the disk.
  bool isRecordSaved(const QString& id) const { return _savedRecordIds.contains(id); }
  // A finished practice run: its record as above, and its keystrokes added to the key
  // statistics. Saves both files, notifies once.
  void addRecord(const PracticeRecord& record, const KeyTally& keys);
  // Removes every record and the key statistics, saves both, notifies.
  void clearRecords();
  // Accuracy key by key over every finished practice run ("key_stats.json").
  const KeyStats& keyStats() const { return _keyStats; }

  // Statistics over `records`, computed on every call (see recordstats).
  int todayCount() const;
  double todayDuration() const;
  double totalDuration() const;
  double averageAccuracy() const;
  double bestSpeed() const;
  int currentStreak() const;
  std::optional<double> bestSpeedFor(const QString& lessonID) const;
  double averageSpeedFor(PracticeMode mode) const;
  qint64 bestGameScoreFor(const QString& recordID) const;
  // Per lesson marks and bests, the mode practised last and the time of each day: built
  // from the records on first use after a load or a clear, then kept current as runs
  // are added.
  const LessonProgress& lessonProgress() const;

  // The mistake notebook ("mistakes.json").
  const MistakeBook& mistakes() const { return _mistakes; }
  // A finished practice run as above, and what it mistyped taken into the notebook.
  // Saves the files that changed, notifies once.
  void addRecord(const PracticeRecord& record, const KeyTally& keys, const MistakeTally& mistakes);
  // A finished game run with the words it mistyped; likewise.
  void addRecord(const PracticeRecord& record, const MistakeTally& mistakes);
  // Each saves "mistakes.json" and notifies when it changed something.
  void deleteMistake(const MistakeKey& key);
  void markMistakeKnown(const MistakeKey& key);
  void clearMistakes();
  void setMistakeRunsToLeave(int runs);  // clamped
  // Takes the snapshot the review lesson of `script` is made from. It is kept in
  // memory only and changes nothing that is shown, so nothing is saved or notified.
  void startMistakeReview(GameScript script);

  // Custom articles, in file order.
  const ArticleList& articles() const { return _articles; }
  // Replaces the article with the same id in place, or appends a new one; saves, notifies.
  void saveArticle(const CustomArticle& article);
  // Removes every article with this id; saves, notifies.
  void deleteArticle(const QString& id);

  // The learner's own word lists for the games ("word_lists.json"), in file order.
  const WordListList& wordLists() const { return _wordLists; }
  // Replaces the list with the same id in place, or appends a new one; saves, notifies.
  void saveWordList(const WordList& list);
  // Removes every list with this id; saves, notifies.
  void deleteWordList(const QString& id);

  // Writing entries: most recently updated first at load, new ones at the front.
  const WritingEntryList& writingEntries() const { return _writingEntries; }
  // A new empty entry at the front, made the active one; saves both files, notifies.
  WritingEntry createWritingEntry();
  // Replaces the entry with the same id in place, or inserts it at the front; it becomes
  // the active entry when none is. Saves the entries, notifies.
  void saveWritingEntry(const WritingEntry& entry);
  // Removes every entry with this id; when it was the active one, the first remaining
  // entry (or none) becomes active. Saves, notifies.
  void deleteWritingEntry(const QString& id);
  std::optional<WritingEntry> writingEntryByID(const QString& id) const;
  // The entry named by writingEntryID, else the first entry, else none.
  std::optional<WritingEntry> activeWritingEntry() const;

  // Takes over the merged data of a restore (see restore_plan.h): every changed file's
  // content in memory, then each file queued with the plan's bytes (the settings as
  // read); notifies once.
  // Restored settings are read as at start, against the catalog of `load` and the
  // merged entries.
  void restoreFrom(const RestorePlan& plan);

 Q_SIGNALS:
  void changed();
  void recordSaved(const QString& id);
  void saveHealthChanged();
  void saveRetried();

 private:
  void _loadSettings(const Catalog& catalog);
  SettingsLookups _settingsLookups(const Catalog& catalog) const;

  // Applies the records journal over `records`; the number of lines it holds.
  qsizetype _replayJournal(RecordList& records);
  void _saveSettings();
  void _saveArticles();
  void _saveWritingEntries();
  void _saveWordLists();
  void _loadKeyStats();
  void _saveKeyStats();
  void _loadMistakes();
  void _saveMistakes();
  // Takes a finished run of `lessonID` into the notebook, saving it when it changed;
  // does not notify.
  void _takeMistakes(const QString& lessonID, const MistakeTally& mistakes);
  // Stores `value` in `field` when `name` is one of `names` (and, with `onlyChanged`,
  // differs from it), then saves and notifies.
  void _setName(QString& field, const QStringList& names, const QString& name,
                bool onlyChanged = false);
  void _setScale(double& field, SettingRange range, double value);
  void _saveAndNotify();

  Clock& _clock;
  const Catalog* _catalog = nullptr;  // the one of `load`
  std::optional<SaveHealth> _healthBeforeLoad;  // set once the files have been read
  Settings _settings;
  RecordList _records;
  ArticleList _articles;
  WritingEntryList _writingEntries;
  WordListList _wordLists;
  KeyStats _keyStats;
  MistakeBook _mistakes;
  mutable std::optional<LessonProgress> _progress;  // none until asked for
  QSet<QString> _savedRecordIds;
  StoreFiles _files;
  // A change of the records sends only itself; the writer thread keeps the list.
  std::unique_ptr<RecordJournal> _journal;
};
