// Getting back the records a damaged "records.json" still holds: the lenient reader on
// damaged and cut files, and the store's recovery from a file it moved aside at start
// (merged by id without duplicates, newest first, saved, the moved file left in place).

#include <QtTest>

#include <memory>

#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_reader.h"
#include "store/recovery/record_recovery.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// A record as the store writes it, of id `id` and `day` of November 2025 (before the
// test clock's today).
QByteArray recordText(int id, int day, const QByteArray& mode = "words") {
  // The title holds a comma, braces and brackets on purpose: a reader that counts braces without
  // noticing it is inside a string would split the record wrongly. The day is padded to two
  // digits, so 3 becomes 03 and the date stays valid ISO.
  return QStringLiteral(R"(  {
    "id": "%1",
    "date": "2025-11-%2T08:00:00.000",
    "mode": "%3",
    "lessonID": "w-1",
    "lessonTitle": "常用词, {还有} [括号]",
    "speed": 40.0,
    "accuracy": 95.0,
    "duration": 60.0,
    "characters": 40,
    "errors": 2,
    "score": null
  })")
      .arg(id)
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(QString::fromUtf8(mode))
      .toUtf8();
}

// Elements go in unchecked, so a test can pass broken text or a bare number as one of them.
QByteArray fileOf(const QList<QByteArray>& elements) {
  return "[\n" + elements.join(",\n") + "\n]";
}

// Keeps the order of the records, so comparing the result checks sorting as well as content.
QStringList idsOf(const RecordList& records) {
  QStringList ids;
  for (const PracticeRecord& record : records) ids.append(record.id.toString());
  return ids;
}

}  // namespace

class RecordRecoveryTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Points QStandardPaths at separate test locations, so nothing here reaches the user's own
  // files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void lenientReaderKeepsEveryReadableElement_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("unreadable");
    const QByteArray a = recordText(1, 3);
    const QByteArray b = recordText(2, 2);
    const QByteArray c = recordText(3, 1);
    QTest::newRow("intact") << fileOf({a, b, c}) << QStringList{"1", "2", "3"} << 0;
    QTest::newRow("empty array") << QByteArray("[]") << QStringList() << 0;
    // An unknown mode costs only its own element; the neighbours on both sides must still be read.
    QTest::newRow("mode of a newer version")
        << fileOf({a, recordText(9, 2, "dictation"), c}) << QStringList{"1", "3"} << 1;
    QTest::newRow("element not an object") << fileOf({a, "  17", c}) << QStringList{"1", "3"} << 1;
    QByteArray badByte = b;
    // The byte 0xFF never occurs in valid UTF-8.
    badByte.replace("常用词", "常\xff用词");
    QTest::newRow("bad byte in a string") << fileOf({a, badByte, c}) << QStringList{"1", "3"} << 1;
    QByteArray lostQuote = b;
    // From here on the quotes pair up the wrong way round, so the reader has to find its footing
    // again at the next element instead of carrying the string state on.
    lostQuote.replace("\"w-1\",", "\"w-1,");
    QTest::newRow("quote lost") << fileOf({a, lostQuote, c}) << QStringList{"1", "3"} << 1;
    QByteArray strayBrace = b;
    // The object now closes early and its remaining lines are left over, yet the whole must count
    // as one unreadable element, not several.
    strayBrace.replace("\"errors\": 2,", "\"errors\": 2}},");
    QByteArray openBrace = b;
    // By brace depth alone the third record would look nested inside this one and be lost with it.
    openBrace.replace("\"errors\": 2,", "\"errors\": {2,");
    QTest::newRow("brace never closed") << fileOf({a, openBrace, c}) << QStringList{"1", "3"} << 1;
    QTest::newRow("stray brace") << fileOf({a, strayBrace, c}) << QStringList{"1", "3"} << 1;
    const QByteArray whole = fileOf({a, b, c});
    // Five bytes reach just past the colon after "id", so the third object is open but has no
    // value yet. It counts as one unreadable element.
    QTest::newRow("cut inside the third")
        << whole.left(whole.indexOf("\"id\": \"3\"") + 5) << QStringList{"1", "2"} << 1;
    // The inner search finds the second record, the outer one its end, and the 3 keeps the brace,
    // comma and line feed. No element has begun after that, so nothing is counted, and the missing
    // bracket is not counted either.
    QTest::newRow("cut after a comma")
        << whole.left(whole.indexOf("},\n", whole.indexOf("\"id\": \"2\"")) + 3)
        << QStringList{"1", "2"} << 0;
    // Forty bytes end inside the first date, after "2025-1".
    QTest::newRow("cut inside the first") << whole.left(40) << QStringList() << 1;
    QTest::newRow("noise before the array")
        << "\x01garbage" + whole << QStringList{"1", "2", "3"} << 0;
    // Gives the same result as an empty array: no records and none unreadable.
    QTest::newRow("not an array at all") << QByteArray("{\"id\": \"1\"}") << QStringList() << 0;
  }
  void lenientReaderKeepsEveryReadableElement() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, ids);
    QFETCH(int, unreadable);
    const LenientRecords found = readRecordsLeniently(bytes);
    QCOMPARE(idsOf(found.records), ids);
    QCOMPARE(found.unreadable, unreadable);
    // Rows that expect no records have no front element to look at.
    if (!found.records.isEmpty())
      QCOMPARE(found.records.front().lessonTitle.text(), QStringLiteral("常用词, {还有} [括号]"));
  }

  void mergeAddsNewIdsOnceNewestFirst() {
    const RecordList current = readRecords(fileOf({recordText(5, 20), recordText(2, 2)}));
    const RecordList found = readRecords(
        fileOf({recordText(4, 10), recordText(2, 2), recordText(1, 1), recordText(4, 10)}));
    // Ids 4 and 1 are new. The duplicates are id 2, already present, and the second 4, which
    // repeats within the found records themselves.
    const RecordMerge merge = mergeRecords(current, found);
    QCOMPARE(idsOf(merge.records), (QStringList{"5", "4", "2", "1"}));
    QCOMPARE(merge.added, 2);
    QCOMPARE(merge.duplicates, 2);
  }

  void storeRecoversFromTheFileItSetAside() {
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Typeloom"));
    ManualClock clock;
    RecordingFileSystem fileSystem;
    // One element of unknown mode between two good ones is enough for the load to set the whole
    // file aside and start with no records.
    const QByteArray damaged =
        fileOf({recordText(3, 3), recordText(9, 2, "dictation"), recordText(1, 1)});
    QVERIFY(writeFile(folder + QStringLiteral("/records.json"), damaged));

    // The store is declared after the clock and file system it is given, so it is destroyed before
    // them.
    auto store = std::make_unique<AppStore>(clock, folder, &fileSystem);
    store->load(smallGameCatalog());
    QVERIFY(store->records().isEmpty());
    QCOMPARE(store->setAsideFiles().size(), std::size_t(1));
    const QString aside = store->setAsideFiles().front().asideName;
    QVERIFY(aside.startsWith(QStringLiteral("records.json.unreadable-")));

    // A run made since start stays, and goes first.
    clock.advanceSeconds(90);
    const PracticeRecord run = PracticeRecord::make(
        clock, PracticeMode::words, QStringLiteral("w-2"), QStringLiteral("w-2"), 60, 40, 40, 0);
    store->addRecord(run);
    // Attached after the run is added, so it counts only the signals that recovery sends.
    QSignalSpy changed(store.get(), &AppStore::changed);
    RecordRecovery recovery = store->recoverRecords(aside);
    QCOMPARE(recovery.error, QString());
    QCOMPARE(recovery.added, 2);
    // The element with the unknown mode is reported here, not silently skipped.
    QCOMPARE(recovery.unreadable, 1);
    QCOMPARE(recovery.duplicates, 0);
    QCOMPARE(changed.count(), 1);
    const QStringList expected{run.id.toString(), "3", "1"};
    QCOMPARE(idsOf(store->records()), expected);

    // A second time adds nothing and changes nothing.
    recovery = store->recoverRecords(aside);
    QCOMPARE(recovery.added, 0);
    // Both readable records are in the store by now, so they count as duplicates, and the signal
    // count below stays at 1.
    QCOMPARE(recovery.duplicates, 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(idsOf(store->records()), expected);

    // Saved through the store; the moved file is kept as it was, and not told again.
    store->waitForPendingWrites();
    store.reset();
    QCOMPARE(readFile(folder + QLatin1Char('/') + aside), damaged);
    store = std::make_unique<AppStore>(clock, folder, &fileSystem);
    store->load(smallGameCatalog());
    QCOMPARE(idsOf(store->records()), expected);
    // The list covers what this load moved, not what lies in the folder: the old file is still
    // there, as the next check shows.
    QVERIFY(store->setAsideFiles().empty());
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + aside));
  }

  void recoveryFromAMissingFileChangesNothing() {
    QTemporaryDir temp;
    ManualClock clock;
    AppStore store(clock, temp.filePath(QStringLiteral("Typeloom")));
    store.load(smallGameCatalog());
    QSignalSpy changed(&store, &AppStore::changed);
    const RecordRecovery recovery =
        store.recoverRecords(QStringLiteral("records.json.unreadable-x"));
    // The error text is what sets a failure apart, since a repeated recovery that succeeds also
    // adds 0 and sends no signal.
    QVERIFY(!recovery.error.isEmpty());
    QCOMPARE(recovery.added, 0);
    QCOMPARE(changed.count(), 0);
  }
};

QTEST_GUILESS_MAIN(RecordRecoveryTest)
#include "test_record_recovery.moc"
