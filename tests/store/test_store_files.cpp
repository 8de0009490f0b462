// The store's file layer: the data folder, reading the collection files, the serial
// write queue and atomic replacement, and keeping unreadable files.

#include <QtTest>

#include <memory>

#include "models/moment.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

// The test data table of failedWriteKeepsTheOldFile has a column of this type; columns travel as
// QVariant, so the type must be known to the meta-type system.
Q_DECLARE_METATYPE(RecordingFileSystem::Step)

namespace {

// A valid file with a single record. It is compared byte for byte after a failed save, so a
// reformatted but equal file would count as changed.
const QByteArray kOneRecord = R"([
  {
    "id": "1765800000000001",
    "date": "2026-12-15T08:00:00.000",
    "mode": "words",
    "lessonID": "w-1",
    "lessonTitle": "常用词",
    "speed": 40.0,
    "accuracy": 95.0,
    "duration": 60.0,
    "characters": 40,
    "errors": 2,
    "score": null
  }
])";

// The complete settings file expected after only the sound was switched off. It is compared byte
// for byte, so the key order, the two-space indent, number forms such as 220.0 and the absence of
// a final newline all matter. A setting that is added, renamed or given another default has to be
// changed here as well. It also serves as a readable settings file in
// filesReadBeforeTheCatalogGiveTheSameStore.
const QByteArray kDefaultSettingsWithoutSound = R"({
  "appearanceMode": "system",
  "skinId": "default",
  "soundEnabled": false,
  "showKeyboard": true,
  "keyboardVariant": "full104",
  "practiceKeyboardHeight": 220.0,
  "interfaceTextScale": 1.0,
  "practiceTextScale": 1.0,
  "practiceTextWidth": 1.0,
  "showPinyin": true,
  "practiceFont": "kaiti",
  "writingPaper": "tianzige",
  "writingTextScale": 1.0,
  "writingFont": "kaiti",
  "gameLevelID": "en-3a-1",
  "gameChineseTextbookID": "zh-3a",
  "gameEnglishTextbookID": "en-3a",
  "gameSpeed": "standard",
  "gameKind": "falling",
  "writingEntryID": "",
  "dailyGoalMinutes": 10,
  "shuangpinScheme": "quanpin"
})";

// Stands for a file that exists but cannot be read as a file.
const QByteArray kFolderInstead = "<folder>";

// The member order matters: members are destroyed in reverse, so the store closes first, while the
// clock and file system it was given and the temporary folder still exist. A store declared
// earlier would write its queue into a folder that is already gone.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock;
  RecordingFileSystem fileSystem;
  std::unique_ptr<AppStore> store;

  // A subfolder of the temporary folder, not the folder itself, so that the store has something to
  // create and a test can put a file in its place.
  QString folder() const { return temp.filePath(QStringLiteral("Typeloom")); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  // A second call replaces the store, and references to the former one then dangle.
  AppStore& load() {
    store = std::make_unique<AppStore>(clock, folder(), &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  // Hidden entries are listed too, so a leftover ".save-" folder makes a comparison fail. The list
  // comes in QDir's default order, by name, and expected lists have to be written in that order.
  QStringList entries() const {
    return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }
};

// The clock moves on by 90 seconds before each record is made, so no two records of a test share a
// moment.
PracticeRecord record(ManualClock& clock, const QString& lesson) {
  clock.advanceSeconds(90);
  return PracticeRecord::make(clock, PracticeMode::words, lesson, lesson, 60, 40, 40, 0);
}

// Parsing runs with exceptions off. Content that is not JSON, or JSON that is not an array, gives
// -1, which keeps it apart from the 0 of a valid empty array.
qsizetype arraySize(const QByteArray& bytes) {
  const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  return json.is_array() ? static_cast<qsizetype>(json.size()) : -1;
}

}  // namespace

// The tests share no state: those that open a store build their own Harness, and so their own
// temporary folder, clock and file system. They can run singly or in any order.
class StoreFilesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test runs this before the other slots. Test mode redirects the standard locations, so
  // nothing that asks for them ends up in the real data folder of whoever runs the tests.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The folder is two levels below one that exists, so the store has to create the parents as
  // well. Loading may create folders but no files; the first file appears with the first change.
  void firstStartCreatesTheFolderAndWritesOnlyOnChange() {
    Harness h;
    const QString nested = h.temp.filePath(QStringLiteral("deep/er/Typeloom"));
    AppStore store(h.clock, nested, &h.fileSystem);
    QSignalSpy changed(&store, &AppStore::changed);
    store.load(smallGameCatalog());
    store.waitForPendingWrites();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.dataDirectory(), nested);
    QVERIFY(QFileInfo(nested).isDir());
    QVERIFY(QDir(nested).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    store.setSoundEnabled(false);
    store.waitForPendingWrites();
    // One changed setting writes the whole file, defaults included. The game ids in it were filled
    // in from the catalog given to load.
    QCOMPARE(readFile(nested + QStringLiteral("/settings.json")), kDefaultSettingsWithoutSound);
  }

  void defaultFolderIsTheUsersDataFolder() {
    // Both sides ask for the location under the same test mode, so the comparison holds without
    // naming a platform's path.
    QVERIFY(AppStore::defaultDataFolder().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
    QVERIFY(AppStore::defaultDataFolder().endsWith(QStringLiteral("/Typeloom")));
  }

  // The default game ids are taken from the catalog, as "en-3a-1" is with the small one. Without
  // content there is nothing to take, and load must finish with empty ids.
  void emptyCatalogLeavesTheGameIdsEmpty() {
    Harness h;
    AppStore store(h.clock, h.folder(), &h.fileSystem);
    store.load(Catalog::instance());  // never loaded in this process: no content at all
    QCOMPARE(store.gameLevelID(), QString());
    QCOMPARE(store.gameChineseTextbookID(), QString());
  }

  void unusableFolderKeepsEverythingInMemory() {
    Harness h;
    // No folder can be created below a regular file. That makes the failure certain on each
    // platform and for each user, which removing permissions would not.
    QVERIFY(writeFile(h.temp.filePath(QStringLiteral("blocker")), "a file, not a folder"));
    MessageCatcher messages;
    AppStore store(h.clock, h.temp.filePath(QStringLiteral("blocker/Typeloom")), &h.fileSystem);
    QSignalSpy changed(&store, &AppStore::changed);
    store.load(smallGameCatalog());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(messages.startingWith(QStringLiteral("无法打开用户数据目录：")).size(), 1);
    // An empty data directory is how the store tells that it has no open folder.
    QVERIFY(store.dataDirectory().isEmpty());
    QCOMPARE(store.gameLevelID(), QStringLiteral("en-3a-1"));

    store.setSoundEnabled(false);
    store.addRecord(record(h.clock, QStringLiteral("w-1")));
    store.waitForPendingWrites();
    // One notification from load, one from the sound setting and one from the record: changes are
    // announced even though they cannot be saved.
    QCOMPARE(changed.count(), 3);
    QVERIFY(!store.soundEnabled());
    QCOMPARE(store.records().size(), 1);
    QVERIFY(h.fileSystem.replaced().isEmpty());
  }

  // Start-up reads the files while the catalog is still loading and lets `load` finish:
  // the store must come out as a plain `load` leaves it, notifying only at the end.
  void filesReadBeforeTheCatalogGiveTheSameStore_data() {
    QTest::addColumn<bool>("usableFolder");
    QTest::newRow("usable folder") << true;
    QTest::newRow("folder blocked by a file") << false;
  }
  void filesReadBeforeTheCatalogGiveTheSameStore() {
    QFETCH(bool, usableFolder);
    Harness h;
    QString folder = h.folder();
    if (usableFolder) {
      QVERIFY(QDir().mkpath(folder));
      QVERIFY(writeFile(h.file(QStringLiteral("records.json")), kOneRecord));
      QVERIFY(writeFile(h.file(QStringLiteral("settings.json")), kDefaultSettingsWithoutSound));
    } else {
      QVERIFY(writeFile(h.temp.filePath(QStringLiteral("blocker")), "a file, not a folder"));
      folder = h.temp.filePath(QStringLiteral("blocker/Typeloom"));
    }
    MessageCatcher messages;
    // Both stores read the same folder. Neither changes anything, so the first leaves the files as
    // the second has to find them.
    AppStore plain(h.clock, folder, &h.fileSystem);
    QSignalSpy plainHealth(&plain, &AppStore::saveHealthChanged);
    plain.load(smallGameCatalog());

    AppStore split(h.clock, folder, &h.fileSystem);
    QSignalSpy changed(&split, &AppStore::changed);
    QSignalSpy health(&split, &AppStore::saveHealthChanged);
    split.readFiles();
    // By now the files are read and, in the blocked row, the folder problem has been met, yet
    // nothing may be announced: listeners would see a store whose catalog is still missing.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(health.count(), 0);
    split.load(smallGameCatalog());
    QCOMPARE(changed.count(), 1);
    // Compared with the plain store instead of a fixed number, so that one line serves both rows.
    QCOMPARE(health.count(), plainHealth.count());
    QCOMPARE(split.records(), plain.records());
    QVERIFY(split.settings() == plain.settings());
    // In the usable row the settings file switches the sound off; in the blocked row nothing is
    // read and the default, on, remains. The folder problem in the next line follows the same
    // flag.
    QCOMPARE(split.soundEnabled(), !usableFolder);
    QCOMPARE(split.saveHealth().folderProblem().has_value(), !usableFolder);
  }

  // Each row spoils a file in one way: broken syntax, the wrong outer type, a bad element, or no
  // access. Some rows hold an element in an array that is otherwise well formed, because one bad
  // element makes the whole file unreadable.
  void unreadableCollectionIsKeptAside_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("records: invalid json") << "records.json" << QByteArray("[{\"id\": ");
    QTest::newRow("records: not an array") << "records.json" << QByteArray("{\"id\": \"1\"}");
    // The only "]" of kOneRecord is replaced by a comma, a second record without "date" and a new
    // "]". The first record stays valid, and the test still expects no records: a file is never
    // loaded in part.
    QByteArray missingDate = kOneRecord;
    missingDate.replace("]", R"(, {"id": "2", "mode": "words", "lessonID": "w", "lessonTitle": "w",
      "speed": 1, "accuracy": 1, "duration": 1, "characters": 1, "errors": 0}])");
    QTest::newRow("records: second element without date") << "records.json" << missingDate;
    QTest::newRow("records: element not an object") << "records.json" << QByteArray("[1]");
    // This content is a marker and is not written. The test sees it and creates a folder under the
    // name of the file.
    QTest::newRow("records: cannot be read") << "records.json" << kFolderInstead;
    QTest::newRow("articles: title missing")
        << "articles.json"
        << QByteArray(R"([{"id": "1", "text": "t", "createdAt": "2026-01-01T00:00:00.000",
                          "updatedAt": "2026-01-01T00:00:00.000"}])");
    QTest::newRow("articles: bad moment")
        << "articles.json"
        << QByteArray(R"([{"id": "1", "title": "t", "text": "t", "createdAt": "yesterday",
                          "updatedAt": "2026-01-01T00:00:00.000"}])");
    QTest::newRow("entries: id a number")
        << "writing_entries.json"
        << QByteArray(R"([{"id": 1, "createdAt": "2026-01-01T00:00:00.000",
                          "updatedAt": "2026-01-01T00:00:00.000"}])");
    // A file of zero bytes counts as unreadable, unlike a missing file, which is an ordinary first
    // start.
    QTest::newRow("entries: empty file") << "writing_entries.json" << QByteArray();
  }
  // The file is followed through its whole life: moved aside by load, left alone while settings
  // are saved, written afresh by its own first change, replaced normally by the second, and found
  // valid by the next start.
  void unreadableCollectionIsKeptAside() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    Harness h;
    if (content == kFolderInstead)
      QVERIFY(QDir().mkpath(h.file(name)));
    else
      QVERIFY(writeFile(h.file(name), content));

    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(
        messages.startingWith(QStringLiteral("无法读取 ") + name + QStringLiteral("：")).size(), 1);
    QVERIFY(store.records().isEmpty() && store.articles().isEmpty() &&
            store.writingEntries().isEmpty());

    // It is moved aside at once, under the name the store tells.
    const QString aside = name + QStringLiteral(".unreadable-") +
                          QDateTime::fromMSecsSinceEpoch(h.clock.nowMicros() / 1000)
                              .toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The name can be worked out exactly because nothing has advanced the clock since load. Its
    // microseconds are divided by 1000 for QDateTime, and the stamp is local time to the second.
    QCOMPARE(h.entries(), QStringList{aside});
    QCOMPARE(store.setAsideFiles(), (std::vector<SetAsideFile>{{name, aside}}));
    QCOMPARE(messages.startingWith(QStringLiteral("无法读取的 ") + name).size(), 1);
    // A change of the settings must not bring the unreadable collection's file back; only a change
    // of that collection does.
    store.setSoundEnabled(false);
    store.waitForPendingWrites();
    QStringList expected{aside, QStringLiteral("settings.json")};
    // Where the kept file stands depends on the row: "records.json.unreadable-…" comes before
    // "settings.json", "writing_entries.json.unreadable-…" after it.
    expected.sort();
    QCOMPARE(h.entries(), expected);

    const qint64 now = h.clock.nowMicros();
    // Each branch leaves exactly one element in the collection concerned, which the array size of
    // 1 below relies on.
    if (name == QLatin1String("records.json"))
      store.addRecord(record(h.clock, QStringLiteral("w-9")));
    else if (name == QLatin1String("articles.json"))
      store.saveArticle(
          CustomArticle{QStringLiteral("7"), QStringLiteral("新"), QStringLiteral("文"), now, now});
    else
      store.createWritingEntry();
    store.waitForPendingWrites();

    const QStringList kept = QDir(h.folder())
                                 .entryList({name + QStringLiteral(".unreadable-*")},
                                            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The first save finds the name free and moves nothing a second time.
    QCOMPARE(kept, QStringList{aside});
    // A folder in the file's place is moved as it is, and so must still be a folder afterwards.
    if (content == kFolderInstead)
      QVERIFY(QFileInfo(h.file(kept[0])).isDir());
    else
      QCOMPARE(readFile(h.file(kept[0])), content);
    QCOMPARE(arraySize(readFile(h.file(name))), 1);
    QCOMPARE(messages.startingWith(QStringLiteral("无法读取的 ") + name).size(), 1);

    // Only the first write moves a file aside.
    store.setSoundEnabled(true);
    // A second change of the same collection. It now replaces a file the store wrote itself, which
    // must not be mistaken for one to keep.
    if (name == QLatin1String("records.json"))
      store.clearRecords();
    else if (name == QLatin1String("articles.json"))
      store.deleteArticle(QStringLiteral("7"));
    else
      store.createWritingEntry();
    store.waitForPendingWrites();
    QCOMPARE(QDir(h.folder())
                 .entryList({name + QStringLiteral(".unreadable-*")},
                            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             kept);

    // The next start finds nothing to set aside: the learner is told once.
    h.store.reset();
    QCOMPARE(h.load().setAsideFiles(), std::vector<SetAsideFile>());
  }

  // The settings and the writing entries have no file here, and "[]" is a valid collection without
  // elements. None of these may cause a message.
  void missingAndValidFilesGiveNoDiagnostic() {
    Harness h;
    QVERIFY(writeFile(h.file(QStringLiteral("records.json")), kOneRecord));
    QVERIFY(writeFile(h.file(QStringLiteral("articles.json")), "[]"));
    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(store.records().size(), 1);
    QCOMPARE(messages.messages(), QStringList());
  }

  void failedMoveAsideKeepsTheFileAndTriesAgain() {
    Harness h;
    QVERIFY(writeFile(h.file(QStringLiteral("records.json")), "garbage"));
    MessageCatcher messages;
    // Neither at start nor before the first save can it be moved.
    h.fileSystem.failNext(RecordingFileSystem::Step::rename,
                          QStringLiteral("records.json.unreadable-"), 2);
    // The first of the two refusals meets load, the second the save of "w-1"; the save of "w-2" is
    // the first that can move the file.
    AppStore& store = h.load();
    QCOMPARE(messages.startingWith(QStringLiteral("无法保留 records.json：")).size(), 1);
    QCOMPARE(store.setAsideFiles(), std::vector<SetAsideFile>());
    QCOMPARE(readFile(h.file(QStringLiteral("records.json"))), QByteArray("garbage"));
    store.addRecord(record(h.clock, QStringLiteral("w-1")));
    store.waitForPendingWrites();
    // The save gives up when the unreadable file cannot be moved, because replacing it would
    // destroy the only copy.
    QCOMPARE(readFile(h.file(QStringLiteral("records.json"))), QByteArray("garbage"));
    QCOMPARE(messages.startingWith(QStringLiteral("无法保存 records.json：")).size(), 1);

    store.addRecord(record(h.clock, QStringLiteral("w-2")));
    store.waitForPendingWrites();
    // "w-1" stayed in memory when its save failed, so the next save writes it together with "w-2".
    QCOMPARE(arraySize(readFile(h.file(QStringLiteral("records.json")))), 2);
    QCOMPARE(QDir(h.folder()).entryList({QStringLiteral("records.json.unreadable-*")}).size(), 1);
  }

  // Folders whose names begin with ".save-" are remains of interrupted saves and go whatever they
  // hold, even a half-written collection. Other folders in the data folder, such as "notes", are
  // left alone, and the clean-up gives no message.
  void leftoverSaveFoldersAreRemovedAtStart() {
    Harness h;
    QVERIFY(writeFile(h.file(QStringLiteral(".save-a1b2c3/records.json")), "[{half"));
    QVERIFY(QDir().mkpath(h.file(QStringLiteral(".save-zz"))));
    QVERIFY(writeFile(h.file(QStringLiteral("notes/mine.txt")), "keep"));
    QVERIFY(writeFile(h.file(QStringLiteral("records.json")), kOneRecord));
    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(store.records().size(), 1);
    QCOMPARE(h.entries(), QStringList({QStringLiteral("notes"), QStringLiteral("records.json")}));
    QCOMPARE(messages.messages(), QStringList());
  }

  void writesRunInQueueOrderAndTheLastOneWins() {
    Harness h;
    AppStore& store = h.load();
    const qint64 now = h.clock.nowMicros();
    // The settings change three times in this test, and "settings.json" is expected three times
    // below: queued writes of one file are neither merged nor moved past those of another.
    store.setSoundEnabled(false);
    store.addRecord(record(h.clock, QStringLiteral("w-1")));
    store.setShowPinyin(false);
    store.saveArticle(
        CustomArticle{QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("x"), now, now});
    store.setSoundEnabled(true);
    store.waitForPendingWrites();
    // The run went to the records journal at once; "records.json" takes it when the
    // writes are awaited.
    QCOMPARE(h.fileSystem.replaced(), QStringList({"settings.json", "settings.json",
                                                   "articles.json", "settings.json", "records.json"}));
    QVERIFY(!QFileInfo::exists(h.file(QStringLiteral("records.json.journal"))));
    const QByteArray bytes = readFile(h.file(QStringLiteral("settings.json")));
    const Json settings = Json::parse(bytes.constBegin(), bytes.constEnd());
    // The sound went off and on again, so true proves that the last write won. The pinyin change
    // in between must survive in it, since each write holds all settings.
    QCOMPARE(settings["soundEnabled"], Json(true));
    QCOMPARE(settings["showPinyin"], Json(false));
  }

  // Writing fails both the journal's append and the fold into "records.json"; a refused
  // rename only the fold, and the journal keeps the run.
  void failedWriteKeepsTheOldFile_data() {
    // The `entries` column lists what lies in the folder after the failure, the journal included
    // when it still holds the run.
    QTest::addColumn<RecordingFileSystem::Step>("step");
    QTest::addColumn<int>("failures");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("fails while writing")
        << RecordingFileSystem::Step::write << 2 << QStringList{QStringLiteral("records.json")};
    QTest::newRow("fails at the rename")
        << RecordingFileSystem::Step::rename << 1
        << QStringList{QStringLiteral("records.json"), QStringLiteral("records.json.journal")};
  }
  void failedWriteKeepsTheOldFile() {
    QFETCH(RecordingFileSystem::Step, step);
    QFETCH(int, failures);
    QFETCH(QStringList, entries);
    Harness h;
    QVERIFY(writeFile(h.file(QStringLiteral("records.json")), kOneRecord));
    MessageCatcher messages;
    AppStore& store = h.load();
    // With the write step, the first failure stops the append and the second the fold. Both are
    // reported under "records.json", hence as many messages as failures.
    h.fileSystem.failNext(step, QStringLiteral("records.json"), failures);
    store.addRecord(record(h.clock, QStringLiteral("w-2")));
    store.waitForPendingWrites();
    QCOMPARE(readFile(h.file(QStringLiteral("records.json"))), kOneRecord);
    QCOMPARE(messages.startingWith(QStringLiteral("无法保存 records.json：disk on fire")).size(),
             failures);
    QCOMPARE(h.entries(), entries);
    // The failure touches only the disk; in memory the new record stands beside the loaded one.
    QCOMPARE(store.records().size(), 2);

    store.setSoundEnabled(false);
    // The failures are spent, so this save goes through and takes the kept run along: one record
    // from the old file, "w-2" and "w-3" make three.
    store.addRecord(record(h.clock, QStringLiteral("w-3")));
    store.waitForPendingWrites();
    QVERIFY(QFileInfo::exists(h.file(QStringLiteral("settings.json"))));
    QCOMPARE(arraySize(readFile(h.file(QStringLiteral("records.json")))), 3);
    QCOMPARE(h.entries(),
             QStringList({QStringLiteral("records.json"), QStringLiteral("settings.json")}));
  }

  void closingTheStoreWritesEverythingQueued() {
    Harness h;
    h.load();
    // The heights run from 200 to 239, each queuing a write of its own, and nothing waits for them
    // before the store is closed.
    for (int i = 0; i < 40; ++i) h.store->setPracticeKeyboardHeight(200 + i);
    h.store.reset();
    const QByteArray bytes = readFile(h.file(QStringLiteral("settings.json")));
    QCOMPARE(Json::parse(bytes.constBegin(), bytes.constEnd())["practiceKeyboardHeight"],
             Json(239.0));
    // The last value alone would also be right if closing had skipped the older writes; the count
    // shows that all 40 were carried out.
    QCOMPARE(h.fileSystem.replacedCount(QStringLiteral("settings.json")), 40);
  }
};

// The guiless main creates a core application without a GUI, so the test runs without a display.
QTEST_GUILESS_MAIN(StoreFilesTest)
#include "test_store_files.moc"
