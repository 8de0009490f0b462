// A save lands whole or fails where the learner sees it: a short write, a write the
// system takes nothing of, or a sync that fails never lets the new file replace the old
// one; the save health (and so the banner) names the file, and the retry writes the
// latest content. The records journal: a run is reported saved only once its line is on
// the disk, a failed append leaves no half line behind, and the journal replays over
// "records.json" by its rules. And a real full disk, where the machine lets the test
// mount a small tmpfs.

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_journal.h"
#include "store/record_reader.h"
#include "store/store_file_system.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

const QString kSettings = QStringLiteral("settings.json");
const QString kRecords = QStringLiteral("records.json");

// The real file system whose system calls go wrong on demand, for files whose name
// begins with the armed name.
class FaultyFileSystem final : public StoreFileSystem {
 public:
  // The faults differ in what the caller gets to see: part of the bytes and then an error, no
  // progress without an error, or bytes that all went down but cannot be confirmed as durable.
  enum class Fault { none, shortWrite, takesNothing, failedSync };

  // Called from the test's thread. The fault takes hold when the next write or append begins,
  // since _enter copies it then; an operation already under way keeps the one it started with.
  void arm(Fault fault, const QString& fileName) {
    QMutexLocker lock(&_mutex);
    _fault = fault;
    _name = fileName;
  }
  // File names that a rename was aimed at, in order and with repeats, so a test can count how
  // often a file was replaced. Returned as a copy, since the writer thread may be adding to the
  // list.
  QStringList renamedTo() const {
    QMutexLocker lock(&_mutex);
    return _renamedTo;
  }

  // Only the fault is chosen here. The real write then runs and reaches the disk through writeSome
  // and syncFile below, so it is the store's own error handling that gets tested.
  bool writeDurably(const QString& path, const QByteArray& bytes, QString& error) override {
    _enter(path);
    return StoreFileSystem::writeDurably(path, bytes, error);
  }
  bool appendDurably(const QString& path, const QByteArray& bytes, QString& error) override {
    _enter(path);
    return StoreFileSystem::appendDurably(path, bytes, error);
  }
  bool rename(const QString& from, const QString& to, QString& error) override {
    {
      // The inner block lets go of the mutex before the real rename, so renamedTo() does not have
      // to wait for the disk.
      QMutexLocker lock(&_mutex);
      // Noted before the rename is tried, so a failed attempt is listed as well.
      _renamedTo.append(QFileInfo(to).fileName());
    }
    return StoreFileSystem::rename(from, to, error);
  }

 protected:
  qint64 writeSome(int descriptor, const char* data, qint64 size) override {
    // _active is read without the mutex because it is set and used on the writer thread alone.
    switch (_active) {
      case Fault::shortWrite:
        // Half goes down; then the disk is full.
        if (!_wroteHalf) {
          _wroteHalf = true;
          // At least one byte is taken. Half of a one-byte write would be 0, which is the
          // takesNothing fault and not a short write.
          return StoreFileSystem::writeSome(descriptor, data, std::max<qint64>(1, size / 2));
        }
        // The caller sees what a real failed write leaves behind, -1 with the reason in errno.
        errno = ENOSPC;
        return -1;
      case Fault::takesNothing:
        // Zero is neither an error nor progress, and errno is left as it was. A loop that writes
        // until nothing is left would go on forever if it did not treat this as a failure.
        return 0;
      default:
        return StoreFileSystem::writeSome(descriptor, data, size);
    }
  }
  bool syncFile(int descriptor) override {
    if (_active == Fault::failedSync) {
      // By now the bytes have been written; what fails is the promise that they will outlast a
      // crash.
      errno = EIO;
      return false;
    }
    return StoreFileSystem::syncFile(descriptor);
  }

 private:
  // Called on the writer thread, which is the only one to write.
  void _enter(const QString& path) {
    QMutexLocker lock(&_mutex);
    // Just the last part of the path is compared, so a file written in another folder under the
    // same name is caught too. With Fault::none armed the name does not matter, as both branches
    // give none.
    _active = QFileInfo(path).fileName().startsWith(_name) ? _fault : Fault::none;
    // Starts afresh for the next operation, so a second short write also gets half its bytes down
    // before it fails.
    _wroteHalf = false;
  }

  // Guards _fault, _name and _renamedTo, which the test's thread and the writer thread share.
  mutable QMutex _mutex;
  Fault _fault = Fault::none;
  QString _name;
  QStringList _renamedTo;
  Fault _active = Fault::none;  // writer thread
  bool _wroteHalf = false;      // writer thread
};

// The order of the members matters: the store comes last and so is destroyed first, while the
// clock, the file system and the folder it was given still exist.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock;
  FaultyFileSystem fileSystem;
  std::unique_ptr<AppStore> store;

  QString folder() const { return temp.filePath(QStringLiteral("Typeloom")); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  // Calling this a second time builds the new store before the old one is let go, so both would be
  // open on one folder. Reset the store first, as the test that starts again does.
  AppStore& load() {
    store = std::make_unique<AppStore>(clock, folder(), &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  // The clock moves on before the record is made, so records from successive calls have different
  // times and a clear order.
  PracticeRecord record(const QString& lesson) {
    clock.advanceSeconds(90);
    return PracticeRecord::make(clock, PracticeMode::words, lesson, lesson, 60, 40, 40, 0);
  }
};

// Parsing does not throw here: text that is not valid JSON gives a discarded value instead.
Json settingsIn(const QString& path) {
  const QByteArray bytes = readFile(path);
  return Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

}  // namespace

Q_DECLARE_METATYPE(FaultyFileSystem::Fault)

class StoreDurableWritesTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void incompleteWriteReplacesNothing_data() {
    QTest::addColumn<FaultyFileSystem::Fault>("fault");
    QTest::newRow("short write, then a full disk") << FaultyFileSystem::Fault::shortWrite;
    QTest::newRow("the system takes nothing") << FaultyFileSystem::Fault::takesNothing;
    QTest::newRow("the sync fails") << FaultyFileSystem::Fault::failedSync;
  }
  void incompleteWriteReplacesNothing() {
    QFETCH(FaultyFileSystem::Fault, fault);
    Harness h;
    AppStore& store = h.load();
    // Puts a complete file on the disk first, so there is something for the failing writes to
    // leave untouched.
    store.setSoundEnabled(false);
    store.waitForPendingWrites();
    const QByteArray before = readFile(h.file(kSettings));
    QVERIFY(!before.isEmpty());

    h.fileSystem.arm(fault, kSettings);
    // That first save has already renamed a file into place, so the check below is against this
    // count and not against zero.
    const qsizetype renames = h.fileSystem.renamedTo().count(kSettings);
    QSignalSpy healthChanged(&store, &AppStore::saveHealthChanged);
    MessageCatcher messages;
    store.setShowPinyin(false);
    store.setSoundEnabled(true);  // the latest snapshot, also failing
    store.waitForPendingWrites();

    QCOMPARE(readFile(h.file(kSettings)), before);
    QCOMPARE(h.fileSystem.renamedTo().count(kSettings), renames);
    // Two saves fail and two messages are logged, but the health changes once: the second failure
    // finds the file already marked as unsaved.
    QCOMPARE(healthChanged.count(), 1);
    QCOMPARE(store.saveHealth().unsavedFiles(), QStringList{kSettings});
    // A failed sync counts as the write step too, since it happens before the new file may take
    // the old one's place.
    QCOMPARE(store.saveHealth().problemOf(kSettings)->step, SaveStep::write);
    QCOMPARE(messages.startingWith(QStringLiteral("无法保存 settings.json：")).size(), 2);
    // The working folders of failed saves must be gone as well. Their names begin with a dot, so
    // they are listed only with QDir::Hidden.
    QVERIFY(QDir(h.folder()).entryList({QStringLiteral(".save-*")}, QDir::Dirs | QDir::Hidden).isEmpty());

    h.fileSystem.arm(FaultyFileSystem::Fault::none, QString());
    // One retry is enough for both changes, because it writes the settings as they are now and not
    // the snapshots that failed.
    store.retrySaving();
    store.waitForPendingWrites();
    QVERIFY(store.saveHealth().isHealthy());
    const Json saved = settingsIn(h.file(kSettings));
    QVERIFY(saved["showPinyin"] == Json(false));
    QVERIFY(saved["soundEnabled"] == Json(true));
  }

  void runIsSavedOnlyOnceItsLineIsOnTheDisk_data() {
    QTest::addColumn<FaultyFileSystem::Fault>("fault");
    QTest::newRow("short write") << FaultyFileSystem::Fault::shortWrite;
    QTest::newRow("failed sync") << FaultyFileSystem::Fault::failedSync;
  }
  void runIsSavedOnlyOnceItsLineIsOnTheDisk() {
    QFETCH(FaultyFileSystem::Fault, fault);
    Harness h;
    AppStore& store = h.load();
    QSignalSpy saved(&store, &AppStore::recordSaved);
    const PracticeRecord first = h.record(QStringLiteral("first"));
    store.addRecord(first);
    // wait() runs the event loop, through which the report from the writer thread reaches the spy.
    QVERIFY(saved.wait(5000));
    // takeFirst also empties the spy, so the counts further down start from zero.
    QCOMPARE(saved.takeFirst().at(0).toString(), first.id.toString());
    QVERIFY(store.isRecordSaved(first.id.toString()));
    const QByteArray journal = readFile(h.file(recordjournal::kJournalFile));
    QCOMPARE(journal, recordjournal::recordLine(first));
    // Written once: the run did not rewrite "records.json".
    QVERIFY(!h.fileSystem.renamedTo().contains(kRecords));

    // From here on appends to the journal fail, while other files are still written normally.
    h.fileSystem.arm(fault, recordjournal::kJournalFile);
    const PracticeRecord second = h.record(QStringLiteral("second"));
    store.addRecord(second);
    // The append has had its turn once a task queued behind it has.
    store.retrySaving();
    // Made after the call, which works because saveRetried arrives later, while wait() runs the
    // event loop.
    QSignalSpy retried(&store, &AppStore::saveRetried);
    QVERIFY(retried.wait(5000));
    // Delivers whatever is still queued, so that a wrong report of the second run would show up in
    // the count.
    QCoreApplication::processEvents();
    QCOMPARE(saved.count(), 0);
    QVERIFY(!store.isRecordSaved(second.id.toString()));
    // The learner is told about "records.json", though the write that failed was to the journal.
    QCOMPARE(store.saveHealth().unsavedFiles(), QStringList{kRecords});
    // Cut back to where it ended: no half line for the next append to run into.
    QCOMPARE(readFile(h.file(recordjournal::kJournalFile)), journal);

    h.fileSystem.arm(FaultyFileSystem::Fault::none, QString());
    const PracticeRecord third = h.record(QStringLiteral("third"));
    store.addRecord(third);
    // The third append takes the waiting second run along, so two reports come, and the lines
    // below stand in the order the runs were made.
    QTRY_COMPARE(saved.count(), 2);
    QCOMPARE(readFile(h.file(recordjournal::kJournalFile)),
             journal + recordjournal::recordLine(second) + recordjournal::recordLine(third));
    QTRY_VERIFY(store.saveHealth().isHealthy());

    // A later start finds all three from the journal alone.
    h.store.reset();
    // Closing the store may have folded the runs into "records.json". Removing that file and
    // writing the journal anew makes sure the next start has nothing but the journal to read.
    QFile::remove(h.file(kRecords));
    QVERIFY(writeFile(h.file(recordjournal::kJournalFile),
                      journal + recordjournal::recordLine(second) + recordjournal::recordLine(third)));
    AppStore& again = h.load();
    QCOMPARE(again.records().size(), 3);
    QCOMPARE(again.records().first().id, third.id);
  }

  void journalReplaysOverTheRecordsFile_data() {
    QTest::addColumn<QStringList>("onFile");   // lessons in records.json, newest first
    QTest::addColumn<QStringList>("journal");  // lines: a lesson, "clear", or "cut:<lesson>"
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("bad");
    QTest::newRow("new runs go on top") << QStringList{"b", "a"} << QStringList{"c", "d"}
                                        << QStringList{"d", "c", "b", "a"} << 0;
    // The journal can still hold a run that "records.json" already has. It is known by its id and
    // keeps its place.
    QTest::newRow("a folded run is not added twice")
        << QStringList{"b", "a"} << QStringList{"b"} << QStringList{"b", "a"} << 0;
    // "c" goes as well: a clear wipes the runs from earlier in the journal along with those from
    // the file.
    QTest::newRow("a clear empties what came before")
        << QStringList{"b", "a"} << QStringList{"c", "clear", "d"} << QStringList{"d"} << 0;
    // The unfinished last line is what a crash in mid-append leaves, so it is dropped without
    // counting as bad, unlike the complete but unreadable line in the next row.
    QTest::newRow("a line cut short by a crash is ignored")
        << QStringList{"a"} << QStringList{"b", "cut:c"} << QStringList{"b", "a"} << 0;
    QTest::newRow("a broken line is skipped and counted")
        << QStringList{"a"} << QStringList{"b", "{oops", "c"} << QStringList{"c", "b", "a"} << 1;
  }
  void journalReplaysOverTheRecordsFile() {
    QFETCH(QStringList, onFile);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, expected);
    QFETCH(int, bad);
    ManualClock clock;
    QHash<QString, PracticeRecord> made;
    // Makes one record per lesson name and hands the same one out again. Without this, "b" in the
    // file and "b" in the journal would be two different runs, and the row about the folded run
    // would test nothing.
    const auto recordOf = [&](const QString& lesson) {
      if (!made.contains(lesson)) {
        clock.advanceSeconds(90);
        made.insert(lesson, PracticeRecord::make(clock, PracticeMode::words, lesson, lesson, 60,
                                                 40, 40, 0));
      }
      return made.value(lesson);
    };
    RecordList records;
    // The list is newest first, so it is walked from its end to make the oldest record at the
    // earliest time, and prepending restores the order.
    for (auto it = onFile.crbegin(); it != onFile.crend(); ++it) records.prepend(recordOf(*it));
    QByteArray bytes;
    // Journal lines are oldest first, the way they are appended. A "cut:" line loses its last five
    // bytes, its line end among them; a line that begins with a brace goes in raw.
    for (const QString& line : journal) {
      if (line == QStringLiteral("clear"))
        bytes += recordjournal::clearLine();
      else if (line.startsWith(QStringLiteral("cut:")))
        bytes += recordjournal::recordLine(recordOf(line.mid(4))).chopped(5);
      else if (line.startsWith(QLatin1Char('{')))
        bytes += line.toUtf8() + '\n';
      else
        bytes += recordjournal::recordLine(recordOf(line));
    }
    MessageCatcher messages;
    // Starts at -1, so a replay that did not set the count would fail even in the rows that expect
    // 0.
    qsizetype badLines = -1;
    recordjournal::replay(bytes, records, badLines);
    QStringList lessons;
    for (const PracticeRecord& record : records) lessons.append(record.lessonID.text());
    QCOMPARE(lessons, expected);
    QCOMPARE(badLines, bad);
    QCOMPARE(messages.startingWith(QStringLiteral("无法读取 records.json.journal")).size(), bad);
  }

  void journalWithABrokenLineIsKeptAndTold() {
    Harness h;
    const PracticeRecord run = h.record(QStringLiteral("a"));
    // A readable line before the broken one, to show that the good run is still loaded.
    const QByteArray journal = recordjournal::recordLine(run) + "{oops\n";
    QVERIFY(writeFile(h.file(recordjournal::kJournalFile), journal));
    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(store.records().size(), 1);
    QCOMPARE(store.setAsideFiles().size(), std::size_t(1));
    const SetAsideFile kept = store.setAsideFiles().front();
    QCOMPARE(kept.name, recordjournal::kJournalFile);
    QVERIFY(kept.asideName.startsWith(recordjournal::kJournalFile + QStringLiteral(".unreadable-")));
    // The file set aside holds the whole journal byte for byte, the readable line included, so
    // nothing of it is lost.
    QCOMPARE(readFile(h.file(kept.asideName)), journal);
  }

  void foldKeepsTheRecordsFileInItsOwnForm() {
    Harness h;
    AppStore& store = h.load();
    for (const char* lesson : {"a", "b", "c"}) store.addRecord(h.record(QString::fromLatin1(lesson)));
    store.waitForPendingWrites();
    // Once the writes are through, the runs have been folded into "records.json" and the journal
    // is removed.
    QVERIFY(!QFileInfo::exists(h.file(recordjournal::kJournalFile)));
    const RecordList onDisk = readRecords(readFile(h.file(kRecords)));
    QCOMPARE(onDisk, store.records());
    store.clearRecords();
    store.waitForPendingWrites();
    // Clearing leaves an empty JSON array on the disk, not a missing or empty file.
    QCOMPARE(readFile(h.file(kRecords)), QByteArray("[]"));
    QVERIFY(!QFileInfo::exists(h.file(recordjournal::kJournalFile)));
  }

  // A real disk that fills up: nothing is emptied or cut, the health says the disk is
  // full, and once there is room again the retry saves the latest content.
  void fullTmpfsEmptiesNothing() {
#ifndef Q_OS_LINUX
    QSKIP("needs a Linux tmpfs");
#else
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // Mounting usually takes root rights, so a refusal skips the test and does not fail it.
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=512k") != 0)
      QSKIP("this machine does not let the test mount a tmpfs");
    // A failed check returns from the function early, and the guard unmounts even then. It is
    // declared after mountPoint and so runs before that folder is removed; MNT_DETACH lets the
    // unmount go through while files are still open.
    const auto unmount = qScopeGuard([&] { ::umount2(where.constData(), MNT_DETACH); });

    ManualClock clock;
    const QString folder = mountPoint.filePath(QStringLiteral("Typeloom"));
    const QString filler = mountPoint.filePath(QStringLiteral("filler"));
    {
      AppStore store(clock, folder);
      store.load(smallGameCatalog());
      store.setSoundEnabled(false);
      clock.advanceSeconds(90);
      store.addRecord(PracticeRecord::make(clock, PracticeMode::words, QStringLiteral("kept"),
                                           QStringLiteral("kept"), 60, 40, 40, 0));
      store.waitForPendingWrites();
      QVERIFY(store.saveHealth().isHealthy());
      const QByteArray settingsBefore = readFile(folder + QStringLiteral("/settings.json"));
      const QByteArray recordsBefore = readFile(folder + QStringLiteral("/records.json"));

      // Fill what is left.
      QFile fill(filler);
      // Unbuffered, so every block goes to the file system at once and the loop below sees the
      // moment it is refused.
      QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
      const QByteArray block(4096, 'x');
      // Ends at the first block that is refused or taken in part, when the disk is full.
      while (fill.write(block) == block.size()) {
      }
      fill.close();

      // Has to come before the spy is made, or the report of the first run would be counted as one
      // of the late run.
      QCoreApplication::processEvents();  // the first run's report
      QSignalSpy saved(&store, &AppStore::recordSaved);
      store.setShowPinyin(false);
      clock.advanceSeconds(90);
      const PracticeRecord lateRun = PracticeRecord::make(
          clock, PracticeMode::words, QStringLiteral("late"), QStringLiteral("late"), 60, 40, 40, 0);
      store.addRecord(lateRun);
      store.waitForPendingWrites();
      QCoreApplication::processEvents();
      QCOMPARE(readFile(folder + QStringLiteral("/settings.json")), settingsBefore);
      QCOMPARE(readFile(folder + QStringLiteral("/records.json")), recordsBefore);
      // The late run is held in memory but has no line on the disk, so it must not be reported as
      // saved.
      QCOMPARE(saved.count(), 0);
      QVERIFY(!store.saveHealth().isHealthy());
      QCOMPARE(store.saveHealth().leadingProblem()->cause, SaveCause::diskFull);

      // Makes room again; the retry then has both the setting and the late run to save.
      QVERIFY(QFile::remove(filler));
      store.retrySaving();
      store.waitForPendingWrites();
      QTRY_COMPARE(saved.count(), 1);
      QVERIFY(store.saveHealth().isHealthy());
      QVERIFY(settingsIn(folder + QStringLiteral("/settings.json"))["showPinyin"] == Json(false));
    }
    // The first store was closed at the end of the block above, so this one knows only what
    // reached the disk.
    AppStore again(clock, folder);
    again.load(smallGameCatalog());
    QCOMPARE(again.records().size(), 2);
    QCOMPARE(again.records().first().lessonID.text(), QStringLiteral("late"));
#endif
  }
};

// A QCoreApplication is enough for the event loop that the signals from the writer thread need.
QTEST_GUILESS_MAIN(StoreDurableWritesTest)
#include "test_store_durable_writes.moc"
