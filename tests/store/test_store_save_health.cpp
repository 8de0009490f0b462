// What the store does while it cannot save: which files are unsaved and why, keeping
// their latest content, and saving it on the file's next change, on a retry and when
// the store closes, in order and only once.

#include <QtTest>

#include <memory>

#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

// These three enums are columns of the test data below and are compared there, so they must be
// known as meta-types.
Q_DECLARE_METATYPE(RecordingFileSystem::Step)
Q_DECLARE_METATYPE(SaveStep)
Q_DECLARE_METATYPE(SaveCause)

namespace {

const QString kRecords = QStringLiteral("records.json");
const QString kArticles = QStringLiteral("articles.json");
const QString kSettings = QStringLiteral("settings.json");

// As the store writes while it closes, it is declared last and destroyed before the clock, the
// file system and the folder it uses.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock;
  RecordingFileSystem fileSystem;
  std::unique_ptr<AppStore> store;

  QString folder() const { return temp.filePath(QStringLiteral("Typeloom")); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  // An empty `at` stands for the harness's own folder. The returned reference is valid until the
  // store is reset or loaded again.
  AppStore& load(const QString& at = {}) {
    store = std::make_unique<AppStore>(clock, at.isEmpty() ? folder() : at, &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  // A store must have been loaded before. The clock moves on first, so the records have rising
  // times, and the file lists them with the latest first.
  PracticeRecord addRecord(const QString& lesson) {
    clock.advanceSeconds(90);
    const PracticeRecord record =
        PracticeRecord::make(clock, PracticeMode::words, lesson, lesson, 60, 40, 40, 0);
    store->addRecord(record);
    return record;
  }
  // The lesson ids of the records on the disk, in file order; empty when unreadable.
  QStringList lessonsOnDisk(const QString& path) const {
    // Parsing does not throw, so a missing or damaged file ends in an empty list and a failed
    // comparison instead of an exception. Takes a full path, as given by file().
    const QByteArray bytes = readFile(path);
    const Json json = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    QStringList lessons;
    if (json.is_array()) {
      for (const Json& record : json)
        lessons.append(QString::fromStdString(record.value("lessonID", std::string())));
    }
    return lessons;
  }
};

}  // namespace

class StoreSaveHealthTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void failingFileIsKeptAndSavedOnRetry_data() {
    QTest::addColumn<RecordingFileSystem::Step>("failing");
    QTest::addColumn<SaveCause>("cause");
    QTest::addColumn<SaveStep>("step");
    QTest::addColumn<QString>("reason");
    // A failing write fails each run's journal line and the fold at the end; a refused
    // rename only the fold.
    QTest::addColumn<int>("failures");
    // Three runs fail one journal line each and the fold fails once: 3 + 1 = 4 messages. With the
    // rename refused, the three lines are written and only the fold is reported.
    QTest::newRow("disk full")
        << RecordingFileSystem::Step::write << SaveCause::diskFull << SaveStep::write
        << QStringLiteral("磁盘空间已满") << 4;
    QTest::newRow("permission denied")
        << RecordingFileSystem::Step::write << SaveCause::noPermission << SaveStep::write
        << QStringLiteral("没有写入数据文件夹的权限") << 4;
    QTest::newRow("rename refused")
        << RecordingFileSystem::Step::rename << SaveCause::other << SaveStep::rename
        << QStringLiteral("无法替换原有的文件") << 1;
  }
  // The course is a healthy store, a lasting failure, a retry that fails, a retry that succeeds,
  // and a last retry and closing that find nothing to do. The signal counters run on through all
  // of it, so the expected numbers are totals.
  void failingFileIsKeptAndSavedOnRetry() {
    QFETCH(RecordingFileSystem::Step, failing);
    QFETCH(SaveCause, cause);
    QFETCH(SaveStep, step);
    QFETCH(QString, reason);
    QFETCH(int, failures);
    Harness h;
    AppStore& store = h.load();
    h.addRecord(QStringLiteral("before"));
    // Waiting folds "before" into the file, which gives the later failure an old content that it
    // must leave intact.
    store.waitForPendingWrites();
    QVERIFY(store.saveHealth().isHealthy());
    QCOMPARE(store.saveHealth().folder(), QDir::toNativeSeparators(h.folder()));

    QSignalSpy healthChanged(&store, &AppStore::saveHealthChanged);
    QSignalSpy retried(&store, &AppStore::saveRetried);
    // 1000 is simply more than the test can use up: the step goes on failing until the count is
    // set to 0 below.
    h.fileSystem.failNext(failing, kRecords, 1000, QStringLiteral("system says no"), cause);
    MessageCatcher messages;
    for (const char* lesson : {"a", "b", "c"}) h.addRecord(QString::fromLatin1(lesson));
    store.setSoundEnabled(false);  // another file saves meanwhile
    store.waitForPendingWrites();

    // Several attempts fail in the same way, but the health changes only once, from healthy to one
    // problem. Repeating an equal problem is not announced.
    QCOMPARE(healthChanged.count(), 1);
    const SaveHealth& health = store.saveHealth();
    QVERIFY(!health.isHealthy());
    QCOMPARE(health.unsavedFiles(), QStringList{kRecords});
    const SaveProblem expected{step, cause, QStringLiteral("system says no")};
    QCOMPARE(health.problemOf(kRecords), std::optional<SaveProblem>(expected));
    QCOMPARE(health.leadingProblem(), std::optional<SaveProblem>(expected));
    // The text for the learner is chosen from the cause or, when that is only `other`, from the
    // step. The system's own words go to the message log instead.
    QCOMPARE(describe(expected), reason);
    QCOMPARE(messages.startingWith(QStringLiteral("无法保存 records.json：system says no")).size(),
             failures);
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList{"before"});
    QVERIFY(QFileInfo::exists(h.file(kSettings)));

    // A retry while the problem lasts changes nothing, and says it is over.
    store.retrySaving();
    store.waitForPendingWrites();
    // saveRetried comes after each retry, whether it helped or not, so whoever asked for it can
    // stop waiting. The health is the same as before and stays silent.
    QCOMPARE(retried.count(), 1);
    QCOMPARE(healthChanged.count(), 1);
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList{"before"});

    h.fileSystem.failNext(failing, kRecords, 0);
    const int replacedBefore = h.fileSystem.replacedCount(kRecords);
    store.retrySaving();
    store.waitForPendingWrites();
    QCOMPARE(retried.count(), 2);
    QCOMPARE(healthChanged.count(), 2);
    QVERIFY(store.saveHealth().isHealthy());
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList({"c", "b", "a", "before"}));
    // One replacement saves all three kept runs together, not one for each failed attempt.
    QCOMPARE(h.fileSystem.replacedCount(kRecords), replacedBefore + 1);

    // Saved once: neither another retry nor closing writes it again.
    store.retrySaving();
    store.waitForPendingWrites();
    h.store.reset();
    QCOMPARE(h.fileSystem.replacedCount(kRecords), replacedBefore + 1);
  }

  void nextChangeOfTheFileSavesEverythingKept() {
    Harness h;
    AppStore& store = h.load();
    // By the time "c" is added these failures are spent. Its save succeeds and has to bring "a"
    // and "b" with it.
    h.fileSystem.failNext(RecordingFileSystem::Step::write, kRecords, 2);
    h.addRecord(QStringLiteral("a"));
    h.addRecord(QStringLiteral("b"));
    store.waitForPendingWrites();
    QCOMPARE(store.saveHealth().unsavedFiles(), QStringList{kRecords});

    QSignalSpy healthChanged(&store, &AppStore::saveHealthChanged);
    h.addRecord(QStringLiteral("c"));
    store.waitForPendingWrites();
    QCOMPARE(healthChanged.count(), 1);
    QVERIFY(store.saveHealth().isHealthy());
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList({"c", "b", "a"}));
    const QStringList replaced = h.fileSystem.replaced();
    store.retrySaving();
    store.waitForPendingWrites();
    // With nothing unsaved, a retry must not write any file.
    QCOMPARE(h.fileSystem.replaced(), replaced);
  }

  void retrySavesFilesInTheOrderTheyFailed() {
    Harness h;
    AppStore& store = h.load();
    // The empty name makes the rename of each file fail, not that of a single one.
    h.fileSystem.failNext(RecordingFileSystem::Step::rename, QString(), 1000);
    const qint64 now = h.clock.nowMicros();
    store.saveArticle(
        CustomArticle{QStringLiteral("1"), QStringLiteral("t"), QStringLiteral("x"), now, now});
    h.addRecord(QStringLiteral("a"));
    store.setShowPinyin(false);
    // The second change of a file that is already unsaved. The file is listed once and later
    // replaced once, with both articles in it, because only the latest content is kept.
    store.saveArticle(
        CustomArticle{QStringLiteral("2"), QStringLiteral("u"), QStringLiteral("y"), now, now});
    store.waitForPendingWrites();
    QStringList unsaved{kArticles, kRecords, kSettings};
    // "records.json" stands second here but is replaced last below, so this list does not tell in
    // which order the files get saved.
    QCOMPARE(store.saveHealth().unsavedFiles(), unsaved);
    QCOMPARE(store.saveHealth().leadingProblem()->step, SaveStep::rename);

    h.fileSystem.failNext(RecordingFileSystem::Step::rename, QString(), 0);
    store.retrySaving();
    store.waitForPendingWrites();
    QVERIFY(store.saveHealth().isHealthy());
    // The records were folded last, when the writes were awaited.
    QCOMPARE(h.fileSystem.replaced(), QStringList({kArticles, kSettings, kRecords}));
    QCOMPARE(arrayOf(readFile(h.file(kArticles))).size(), 2u);
    const QByteArray settings = readFile(h.file(kSettings));
    QCOMPARE(Json::parse(settings.constBegin(), settings.constEnd())["showPinyin"], Json(false));
  }

  // Closing is one more attempt without anyone asking for a retry: the run that failed to save is
  // on the disk once the store is gone.
  void closingSavesWhatIsUnsaved() {
    Harness h;
    AppStore& store = h.load();
    h.fileSystem.failNext(RecordingFileSystem::Step::write, kRecords);
    h.addRecord(QStringLiteral("a"));
    store.waitForPendingWrites();
    QCOMPARE(store.saveHealth().unsavedFiles(), QStringList{kRecords});
    h.store.reset();
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList{"a"});
  }

  void folderTakenByAFileAtStart_data() {
    QTest::addColumn<bool>("foundWithFiles");
    QTest::newRow("the retry creates the folder") << false;
    QTest::newRow("the retry finds a folder with files") << true;
  }
  // The folder itself cannot be opened, which is a different state from a file that fails: no file
  // is tried, and each file that changes meanwhile waits for the folder.
  void folderTakenByAFileAtStart() {
    QFETCH(bool, foundWithFiles);
    Harness h;
    QVERIFY(writeFile(h.folder(), "a file where the folder belongs"));
    MessageCatcher messages;
    AppStore& store = h.load();
    QVERIFY(store.dataDirectory().isEmpty());
    // A reference, not a copy. The checks further down read it again after each step and rely on
    // seeing the current state.
    const SaveHealth& health = store.saveHealth();
    QVERIFY(!health.isHealthy());
    // Nothing has changed yet, so nothing is unsaved; the folder problem alone makes the store
    // unhealthy.
    QVERIFY(health.unsavedFiles().isEmpty());
    QCOMPARE(health.folder(), QDir::toNativeSeparators(h.folder()));
    QCOMPARE(health.folderProblem()->step, SaveStep::folder);
    QCOMPARE(health.folderProblem()->cause, SaveCause::notAFolder);
    QCOMPARE(describe(*health.folderProblem()), QStringLiteral("数据文件夹的位置被同名文件占用"));
    QCOMPARE(messages.startingWith(QStringLiteral("无法打开用户数据目录：")).size(), 1);

    h.addRecord(QStringLiteral("a"));
    store.setSoundEnabled(false);
    h.addRecord(QStringLiteral("b"));
    store.waitForPendingWrites();
    QCOMPARE(health.unsavedFiles(), QStringList({kRecords, kSettings}));
    // The waiting files carry the folder's problem as their own. It was reported once at the
    // start, so they add no messages of their own.
    QCOMPARE(health.problemOf(kRecords), health.folderProblem());
    QVERIFY(h.fileSystem.replaced().isEmpty());
    QCOMPARE(messages.startingWith(QStringLiteral("无法保存 ")).size(), 0);

    // Still in the way: the retry fails the same way.
    QSignalSpy retried(&store, &AppStore::saveRetried);
    store.retrySaving();
    store.waitForPendingWrites();
    QCOMPARE(retried.count(), 1);
    QCOMPARE(health.folderProblem()->cause, SaveCause::notAFolder);

    QVERIFY(QFile::remove(h.folder()));
    // This file appears in the folder without the store ever having read it.
    if (foundWithFiles)
      QVERIFY(writeFile(h.file(kRecords), "[]"));
    QSignalSpy healthChanged(&store, &AppStore::saveHealthChanged);
    store.retrySaving();
    // Checked before waiting on purpose: the folder is open as soon as retrySaving returns, and
    // only the writes are still queued.
    QCOMPARE(store.dataDirectory(), h.folder());
    store.waitForPendingWrites();
    QVERIFY(health.isHealthy());
    // The folder and the files may recover in separate notifications, so the exact number is left
    // open.
    QVERIFY(healthChanged.count() >= 1);
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList({"b", "a"}));
    QVERIFY(!store.soundEnabled());
    // A file the store has not read is not overwritten but renamed with ".kept-", and its content
    // stays as found. Without such a file there is nothing to rename.
    const QStringList kept = QDir(h.folder()).entryList({kRecords + QStringLiteral(".kept-*")});
    QCOMPARE(kept.size(), foundWithFiles ? 1 : 0);
    if (foundWithFiles)
      QCOMPARE(readFile(h.file(kept[0])), QByteArray("[]"));
  }

  // Here the folder was open and then vanished, so the problem belongs to the file that failed.
  // Only a retry creates the folder anew; an ordinary save must leave it missing, as the check
  // after "b" shows.
  void folderRemovedWhileRunningIsCreatedAgainOnRetry() {
    Harness h;
    AppStore& store = h.load();
    QVERIFY(QDir(h.folder()).removeRecursively());
    h.addRecord(QStringLiteral("a"));
    store.waitForPendingWrites();
    QCOMPARE(store.saveHealth().problemOf(kRecords)->cause, SaveCause::folderMissing);
    QCOMPARE(describe(*store.saveHealth().problemOf(kRecords)), QStringLiteral("找不到数据文件夹"));
    // Changes alone do not bring it back.
    h.addRecord(QStringLiteral("b"));
    store.waitForPendingWrites();
    QVERIFY(!QFileInfo::exists(h.folder()));

    store.retrySaving();
    store.waitForPendingWrites();
    QVERIFY(store.saveHealth().isHealthy());
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList({"b", "a"}));
  }

  // The store never had an open folder in this run. Closing therefore has to open it first and
  // then write the waiting record.
  void closingOpensTheFolderWhenItIsBack() {
    Harness h;
    QVERIFY(writeFile(h.folder(), "in the way"));
    AppStore& store = h.load();
    h.addRecord(QStringLiteral("a"));
    store.waitForPendingWrites();
    QVERIFY(QFile::remove(h.folder()));
    h.store.reset();
    QCOMPARE(h.lessonsOnDisk(h.file(kRecords)), QStringList{"a"});
  }

  // Checks the real file system, not the recording one. The second argument is the size to be
  // written: 10 bytes fit, so the path decides the cause, while half the largest qint64 exceeds
  // what any disk has free. When neither the path nor the space explains a failure, the cause is
  // `other`.
  void realFileSystemNamesTheCause() {
    QTemporaryDir temp;
    StoreFileSystem& fileSystem = StoreFileSystem::standard();
    QVERIFY(writeFile(temp.filePath(QStringLiteral("blocker")), "x"));
    QCOMPARE(fileSystem.diagnose(temp.filePath(QStringLiteral("blocker")), 10),
             SaveCause::notAFolder);
    QCOMPARE(fileSystem.diagnose(temp.filePath(QStringLiteral("blocker/Typeloom")), 10),
             SaveCause::notAFolder);
    QCOMPARE(fileSystem.diagnose(temp.filePath(QStringLiteral("gone/Typeloom")), 10),
             SaveCause::folderMissing);
    QCOMPARE(fileSystem.diagnose(temp.path(), std::numeric_limits<qint64>::max() / 2),
             SaveCause::diskFull);
    QCOMPARE(fileSystem.diagnose(temp.path(), 10), SaveCause::other);
  }

 private:
  // A failed parse gives a discarded value instead of an exception, so a damaged file shows up as
  // a wrong size in the comparison.
  static Json arrayOf(const QByteArray& bytes) {
    return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  }
};

QTEST_GUILESS_MAIN(StoreSaveHealthTest)
#include "test_store_save_health.moc"
