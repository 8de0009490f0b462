// The per-key statistics in the store: a finished run adds up into "key_stats.json"
// through the writer thread, the file reads back to the same figures, an unreadable
// file is kept aside while the statistics start afresh, clearing the records clears
// them, and a failed write shows in the save health under the file's name.

#include <QtTest>

#include <memory>

#include "engine/key_tally.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/key_stats.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

const QString kFile = QStringLiteral("key_stats.json");

// The store is declared last and so destroyed first, while the file system, the clock and the
// folder it works with still exist.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock;
  RecordingFileSystem fileSystem;
  std::unique_ptr<AppStore> store;

  QString folder() const { return temp.filePath(QStringLiteral("Typeloom")); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  // May be called again on the same folder. The new store is built before the assignment destroys
  // the old one, so pending writes have to be waited for before reloading.
  AppStore& load() {
    store = std::make_unique<AppStore>(clock, folder(), &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  PracticeRecord record() {
    clock.advanceSeconds(60);
    return PracticeRecord::make(clock, PracticeMode::keyboard, QStringLiteral("kb-home"),
                                QStringLiteral("基准键位"), 30, 20, 18, 2);
  }
};

// A run: "f" hit four times 200 ms apart, missed as "d" twice and as "g" once; ";"
// hit once.
KeyTally sampleRun() {
  KeyTally run;
  qint64 at = 0;
  for (int i = 0; i < 4; ++i) {
    run.hit(u'f', at);
    at += 200;
  }
  run.miss(u'f', u'd');
  run.miss(u'f', u'd');
  run.miss(u'f', u'g');
  // The loop leaves "at" at 800, so this hit falls at 805, which is 205 ms after the last "f" at
  // 600. The average of "f" must not pick up that gap: its four hits give three gaps of exactly
  // 200 ms.
  run.hit(u';', at + 5);
  return run;
}

}  // namespace

class TestStoreKeyStats : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void runsAddUpAndReadBack() {
    Harness h;
    AppStore& store = h.load();
    QSignalSpy changes(&store, &AppStore::changed);
    store.addRecord(h.record(), sampleRun());
    QCOMPARE(changes.size(), 1);  // record and keys together: one notification
    store.addRecord(h.record(), sampleRun());
    QCOMPARE(store.records().size(), 2);

    const KeyStat* f = store.keyStats().find(QStringLiteral("f"));
    QVERIFY(f != nullptr);
    // Each run brings 4 hits and 2 + 1 = 3 misses, so two runs give 8 and 6. The confusions double
    // in the same way, "d" to 4 and "g" to 2.
    QCOMPARE(f->hits, 8);
    QCOMPARE(f->misses, 6);
    QCOMPARE(f->confusions, (QList<KeyConfusionCount>{{"d", 4}, {"g", 2}}));
    // All gaps in both runs are 200 ms, so a moving average stays at exactly 200 however the steps
    // are weighted.
    QCOMPARE(f->averageMs, std::optional<double>(200.0));
    QCOMPARE(store.keyStats().runs(), 2);

    store.waitForPendingWrites();
    // A second folder that receives only key_stats.json. Equal figures there must come from that
    // file alone, not from the records or from the first store's memory.
    Harness again;
    QVERIFY(QDir().mkpath(again.folder()));
    QVERIFY(writeFile(again.file(kFile), readFile(h.file(kFile))));
    MessageCatcher messages;
    QCOMPARE(again.load().keyStats(), store.keyStats());
    QVERIFY(messages.startingWith(QStringLiteral("无法读取")).isEmpty());
  }

  void movingAverageAndKeptConfusions() {
    KeyStats stats;
    KeyTally slow;
    slow.hit(u'a', 0);
    // Two hits make one gap of 500 ms. The first measured gap becomes the average as it stands and
    // is not blended with a starting value of zero.
    slow.hit(u'a', 500);
    stats.add(slow);
    QCOMPARE(*stats.find(QStringLiteral("a"))->averageMs, 500.0);
    // Ten hits of 100 ms move 500 towards 100 as ten single steps of weight 0.1 would.
    KeyTally fast;
    qint64 at = 0;
    // Eleven hits, because the first has no predecessor in this run and only starts the timing.
    // That leaves ten gaps of 100 ms.
    for (int i = 0; i <= 10; ++i) {
      fast.hit(u'a', at);
      at += 100;
    }
    stats.add(fast);
    // The old value keeps 0.9 to the power of 10, about 0.349, of its weight, which gives roughly
    // 239.5. The tolerance of 0.05 leaves room for an average rounded to one decimal.
    const double expected = 500 * std::pow(0.9, 10) + 100 * (1 - std::pow(0.9, 10));
    QVERIFY(std::abs(*stats.find(QStringLiteral("a"))->averageMs - expected) <= 0.05);

    // Seven different wrong keys: the five most frequent are kept, most frequent first.
    KeyTally misses;
    const QString typed = QStringLiteral("qwertyu");
    for (qsizetype i = 0; i < typed.size(); ++i) {
      // The letter at position i is missed i + 1 times, from "q" once to "u" seven times. All
      // counts differ, so the expected order does not depend on how ties are broken.
      for (qsizetype n = 0; n <= i; ++n) {
        misses.miss(u'z', typed[i].unicode());
      }
    }
    stats.add(misses);
    QStringList kept;
    for (const KeyConfusionCount& c : stats.find(QStringLiteral("z"))->confusions) {
      kept << c.key + QString::number(c.count);
    }
    // "w" with 2 and "q" with 1 fall out. The letters were entered in rising order of frequency,
    // so the falling order here shows that the list is sorted and not kept as entered.
    QCOMPARE(kept, (QStringList{"u7", "y6", "t5", "r4", "e3"}));
  }

  void unreadableFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not json") << QByteArray("{\"runs\": ");
    QTest::newRow("an array") << QByteArray("[]");
    QTest::newRow("keys missing") << QByteArray(R"({"runs": 1})");
    QTest::newRow("a key of two characters") << QByteArray(
        R"({"runs": 1, "keys": {"ab": {"hits": 1, "misses": 0, "averageMs": null, "confusions": []}}})");
    QTest::newRow("a negative count") << QByteArray(
        R"({"runs": 1, "keys": {"a": {"hits": -1, "misses": 0, "averageMs": null, "confusions": []}}})");
    QTest::newRow("a count as a real") << QByteArray(
        R"({"runs": 1, "keys": {"a": {"hits": 1.5, "misses": 0, "averageMs": null, "confusions": []}}})");
    // The two entries add up to the 2 misses, so the repeated key is the only thing wrong with
    // this file.
    QTest::newRow("a confusion listed twice") << QByteArray(
        R"({"runs": 1, "keys": {"a": {"hits": 1, "misses": 2, "averageMs": 80,
            "confusions": [{"key": "s", "count": 1}, {"key": "s", "count": 1}]}}})");
  }
  void unreadableFileIsKeptAside() {
    QFETCH(QByteArray, content);
    Harness h;
    QVERIFY(writeFile(h.file(kFile), content));
    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(messages.startingWith(QStringLiteral("无法读取 key_stats.json：")).size(), 1);
    // One bad entry discards the whole file, including a valid "runs" value. The statistics start
    // from nothing.
    QVERIFY(store.keyStats().isEmpty());

    store.addRecord(h.record(), sampleRun());
    store.waitForPendingWrites();
    const QStringList kept =
        QDir(h.folder()).entryList({kFile + QStringLiteral(".unreadable-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(h.file(kept[0])), content);
    // Reads the new file back in a separate folder. It must hold just the run added after the
    // failed read, which is all that the store has in memory.
    Harness reread;
    QVERIFY(QDir().mkpath(reread.folder()));
    QVERIFY(writeFile(reread.file(kFile), readFile(h.file(kFile))));
    QCOMPARE(reread.load().keyStats(), store.keyStats());
  }

  void clearingTheRecordsClearsTheKeys() {
    Harness h;
    AppStore& store = h.load();
    store.addRecord(h.record(), sampleRun());
    // Attached after addRecord, so it counts only what clearRecords sends: one notification for
    // records and keys together.
    QSignalSpy changes(&store, &AppStore::changed);
    store.clearRecords();
    QCOMPARE(changes.size(), 1);
    QVERIFY(store.keyStats().isEmpty());
    store.waitForPendingWrites();
    MessageCatcher messages;
    // Loads the same folder again, so the clearing must have reached the disk and not only the
    // memory. Whatever it left there must also read without a complaint.
    QVERIFY(h.load().keyStats().isEmpty());
    QVERIFY(messages.startingWith(QStringLiteral("无法读取")).isEmpty());
  }

  void failedWriteShowsInTheSaveHealth() {
    Harness h;
    AppStore& store = h.load();
    // The 1 limits the failure to a single write, so that the retry below can succeed.
    h.fileSystem.failNext(RecordingFileSystem::Step::write, kFile, 1,
                          QStringLiteral("No space left on device"), SaveCause::diskFull);
    store.addRecord(h.record(), sampleRun());
    store.waitForPendingWrites();
    // addRecord changes both the records and the key statistics, but only the file whose write
    // failed may be listed as unsaved.
    QCOMPARE(store.saveHealth().unsavedFiles(), QStringList{kFile});
    QCOMPARE(store.saveHealth().problemOf(kFile)->cause, SaveCause::diskFull);
    // The records were saved; a retry saves the keys with their latest content.
    store.retrySaving();
    // Nothing was changed between the failure and the retry, so retrySaving has to queue the write
    // itself. The health is settled only once the writer has finished.
    store.waitForPendingWrites();
    QVERIFY(store.saveHealth().isHealthy());
    Harness again;
    QVERIFY(QDir().mkpath(again.folder()));
    QVERIFY(writeFile(again.file(kFile), readFile(h.file(kFile))));
    QCOMPARE(again.load().keyStats(), store.keyStats());
  }
};

QTEST_MAIN(TestStoreKeyStats)
#include "test_store_key_stats.moc"
