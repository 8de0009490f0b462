// Practice records in "records.json" and the statistics computed from them.

#include <QtTest>

#include "models/moment.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_statistics.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// The expected file text below spells out this date, so the two must change together.
const QDate kToday(2026, 12, 15);

// Microseconds of a local time, the unit ManualClock is set in. Local time matters because the day
// statistics turn over at local midnight: at(-1, 23, 59) is 14 December, two minutes before at(0,
// 0, 1).
qint64 at(int dayOffset, int hour, int minute) {
  return localMoment(kToday.addDays(dayOffset), QTime(hour, minute));
}

// Fills the fields directly instead of going through PracticeRecord::make, so a test can pick
// speed and accuracy freely. The id comes from the date, so records that must be told apart need
// different dates.
PracticeRecord recordAt(qint64 date, PracticeMode mode, const QString& lesson, double speed,
                        double accuracy, double duration, std::optional<qint64> score = {}) {
  PracticeRecord r;
  r.id = RecordId::fromNumber(date);
  r.date = date;
  r.mode = mode;
  r.lessonID = lesson;
  r.lessonTitle = lesson;
  r.speed = speed;
  r.accuracy = accuracy;
  r.duration = duration;
  r.characters = 10;
  r.score = score;
  return r;
}

// Calling open() again reads the same folder, which is how the tests check a reload. The store
// works with the harness's clock and folder, so the harness must be declared before it and outlive
// it.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock{at(0, 12, 0)};

  std::unique_ptr<AppStore> open() {
    auto store = std::make_unique<AppStore>(clock, temp.path());
    store->load(smallGameCatalog());
    return store;
  }
};

}  // namespace

class StoreRecordsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Starts from what a finished run reports, checks the exact bytes written, then loads them back.
  void recordsRoundTripInTheFileFormat() {
    Harness h;
    auto store = h.open();
    QSignalSpy changed(store.get(), &AppStore::changed);

    h.clock.setWallMicros(at(0, 9, 0));
    // The expected numbers follow from these: 40 characters in 30 seconds make 80 per minute, and
    // 38 correct out of 40 make 95 percent.
    const PracticeRecord practice =
        PracticeRecord::make(h.clock, PracticeMode::words, "w-1", "常用词", 30, 40, 38, 2);
    store->addRecord(practice);
    // The extra 250 microseconds show that the date keeps them: the file has .000250 here but .000
    // for the whole second, and the id is the same moment as a plain number.
    h.clock.setWallMicros(at(0, 9, 1) + 250);
    // A run of 0.4 seconds is stored with a duration of 1.0, and its speed is worked out from
    // that: 3 characters in one second are 180 per minute, not 450.
    const PracticeRecord game = PracticeRecord::make(h.clock, PracticeMode::game, "game-en-3a-1",
                                                     "落字成词 · 第一课", 0.4, 3, 3, 0, 120);
    store->addRecord(game);
    // Writing goes on after addRecord returns, so the file may be read only after this wait.
    store->waitForPendingWrites();
    QCOMPARE(changed.count(), 2);
    // The record added last comes first, in memory as in the file.
    QCOMPARE(store->records(), RecordList({game, practice}));

    const QString expected = QStringLiteral(R"([
  {
    "id": "%1",
    "date": "2026-12-15T09:01:00.000250",
    "mode": "game",
    "lessonID": "game-en-3a-1",
    "lessonTitle": "落字成词 · 第一课",
    "speed": 180.0,
    "accuracy": 100.0,
    "duration": 1.0,
    "characters": 3,
    "errors": 0,
    "score": 120
  },
  {
    "id": "%2",
    "date": "2026-12-15T09:00:00.000",
    "mode": "words",
    "lessonID": "w-1",
    "lessonTitle": "常用词",
    "speed": 80.0,
    "accuracy": 95.0,
    "duration": 30.0,
    "characters": 40,
    "errors": 2,
    "score": null
  }
])")
                                 .arg(at(0, 9, 1) + 250)
                                 .arg(at(0, 9, 0));
    QCOMPARE(QString::fromUtf8(readFile(h.temp.filePath("records.json"))), expected);

    // The first store is closed before another opens the same folder. The catcher then shows that
    // the store's own file loads without a single message.
    store.reset();
    MessageCatcher messages;
    QCOMPARE(h.open()->records(), RecordList({game, practice}));
    QCOMPARE(messages.messages(), QStringList());
  }

  void loadingSortsNewestFirst() {
    Harness h;
    Json file = Json::array();
    // The hours are neither rising nor falling, so keeping or simply reversing the file's order
    // would both fail.
    for (const int hour : {9, 14, 11})
      file.push_back(recordAt(at(-1, hour, 0), PracticeMode::words, "w", 1, 1, 1).toJson());
    QVERIFY(writeFile(h.temp.filePath("records.json"), QByteArray::fromStdString(file.dump())));
    auto store = h.open();
    QCOMPARE(store->records().size(), 3);
    QCOMPARE(store->records()[0].date, at(-1, 14, 0));
    QCOMPARE(store->records()[1].date, at(-1, 11, 0));
    QCOMPARE(store->records()[2].date, at(-1, 9, 0));
  }

  void clearedRecordsReloadEmptyWithoutADiagnostic() {
    Harness h;
    auto store = h.open();
    store->addRecord(recordAt(at(0, 9, 0), PracticeMode::words, "w", 1, 1, 1));
    // The spy starts after the record was added, so the one signal counted belongs to
    // clearRecords.
    QSignalSpy changed(store.get(), &AppStore::changed);
    store->clearRecords();
    store->waitForPendingWrites();
    QCOMPARE(changed.count(), 1);
    QVERIFY(store->records().isEmpty());
    // Clearing writes an empty array and does not delete the file, so the next start finds a valid
    // file with no records.
    QCOMPARE(readFile(h.temp.filePath("records.json")), QByteArray("[]"));
    store.reset();
    MessageCatcher messages;
    QVERIFY(h.open()->records().isEmpty());
    QCOMPARE(messages.messages(), QStringList());
  }

  void streak_data() {
    QTest::addColumn<QList<int>>("days");  // day offsets of the records, 0 = today
    QTest::addColumn<int>("streak");
    QTest::newRow("no records") << QList<int>{} << 0;
    QTest::newRow("today only") << QList<int>{0} << 1;
    QTest::newRow("several runs today") << QList<int>{0, 0, 0} << 1;
    // A day without practice so far does not end the streak, which may end yesterday and still
    // count.
    QTest::newRow("yesterday only") << QList<int>{-1} << 1;
    QTest::newRow("yesterday and two before, none today") << QList<int>{-1, -2, -3} << 3;
    // With neither today nor yesterday practised the streak is 0, however long the earlier run
    // was.
    QTest::newRow("three days before yesterday") << QList<int>{-2, -3, -4} << 0;
    QTest::newRow("gap ends the count") << QList<int>{0, -1, -3, -4} << 2;
    // The future day neither adds to the count nor breaks it: today and yesterday give 2.
    QTest::newRow("a record dated tomorrow") << QList<int>{1, 0, -1} << 2;
    QTest::newRow("long run") << QList<int>{0, -1, -2, -3, -4, -5, -6, -7, -8, -9} << 10;
  }
  void streak() {
    QFETCH(QList<int>, days);
    QFETCH(int, streak);
    // Sorted here so that the two passes are exact opposites, whatever order the row lists its
    // days in.
    std::sort(days.begin(), days.end());
    // As runs finish, oldest first; then once more in the opposite order, as after the
    // system clock was turned back.
    for (const bool asRunsFinish : {true, false}) {
      Harness h;
      auto store = h.open();
      for (int i = 0; i < days.size(); ++i) {
        // For the days -4, -3, -1, 0 the second pass starts with 0 and ends with -4, so records
        // arrive that are older than those already held.
        const int day = asRunsFinish ? days[i] : days[days.size() - 1 - i];
        // The index serves as the minute, which gives several runs on one day different times and
        // ids: 10:00, 10:01 and 10:02.
        store->addRecord(recordAt(at(day, 10, i), PracticeMode::words, "w", 1, 1, 1));
      }
      QCOMPARE(store->currentStreak(), streak);
    }
  }

  void todayAndStreakAcrossMidnight() {
    Harness h;
    // Five past midnight, so two records a couple of minutes apart fall on different days.
    h.clock.setWallMicros(at(0, 0, 5));
    auto store = h.open();
    store->addRecord(recordAt(at(-1, 23, 59), PracticeMode::game, "g", 1, 1, 45, 10));
    store->addRecord(recordAt(at(0, 0, 1), PracticeMode::words, "w", 1, 1, 30));
    QCOMPARE(store->todayCount(), 1);
    QCOMPARE(store->todayDuration(), 30.0);
    QCOMPARE(store->currentStreak(), 2);

    // No record changes here, only the clock, so today's figures must follow the current time and
    // not a value kept from the last change. The streak stays 2 because its last day is now
    // yesterday.
    h.clock.advanceSeconds(24 * 3600);  // the next day, nothing practised yet
    QCOMPARE(store->todayCount(), 0);
    QCOMPARE(store->todayDuration(), 0.0);
    QCOMPARE(store->currentStreak(), 2);

    // The last practice is now two days back, which ends the streak, while the total keeps both
    // runs: 45 + 30 seconds.
    h.clock.advanceSeconds(24 * 3600);
    QCOMPARE(store->currentStreak(), 0);
    QCOMPARE(store->totalDuration(), 75.0);
  }

  void aggregates() {
    Harness h;
    auto store = h.open();
    const RecordList records{
        recordAt(at(-2, 9, 0), PracticeMode::words, "w-1", 50, 90, 60),
        recordAt(at(-1, 9, 0), PracticeMode::words, "w-1", 70, 100, 30),
        recordAt(at(-1, 10, 0), PracticeMode::chinese, "zh-1", 20, 80, 120),
        recordAt(at(0, 9, 0), PracticeMode::game, "game-en-3a-1", 300, 50, 60, 90),
        recordAt(at(0, 10, 0), PracticeMode::game, "game-en-3a-1", 10, 60, 60),
        recordAt(at(0, 11, 0), PracticeMode::game, "w-1", 500, 40, 60, 200),
    };
    // Added oldest first, so the lists expected below are in the reverse order of this one.
    for (const PracticeRecord& r : records) store->addRecord(r);

    QCOMPARE(store->todayCount(), 3);
    // Three runs of 60 seconds today; the total adds 60, 30 and 120 from the days before.
    QCOMPARE(store->todayDuration(), 180.0);
    QCOMPARE(store->totalDuration(), 390.0);
    // Games count here: 90 + 100 + 80 + 50 + 60 + 40 is 420, over six records.
    QCOMPARE(store->averageAccuracy(), 70.0);
    QCOMPARE(store->bestSpeed(), 70.0);  // games never count
    // "w-1" also has a game at speed 500, which must not replace the 70 from practice.
    QCOMPARE(store->bestSpeedFor("w-1"), std::optional<double>(70.0));
    QCOMPARE(store->bestSpeedFor("zh-1"), std::optional<double>(20.0));
    // A lesson with nothing but games has no best speed, just like an unknown lesson; the empty
    // optional keeps that apart from a speed of 0.
    QCOMPARE(store->bestSpeedFor("game-en-3a-1"), std::optional<double>());
    QCOMPARE(store->bestSpeedFor("never"), std::optional<double>());
    // The one-pass table agrees with the look-ups: games never count.
    const QHash<QString, double> best = recordstats::bestSpeedsByLesson(store->records());
    QCOMPARE(best, (QHash<QString, double>{{"w-1", 70.0}, {"zh-1", 20.0}}));
    QCOMPARE(store->averageSpeedFor(PracticeMode::words), 60.0);
    // The average for a mode does take games when asked for them: 300 + 10 + 500 over three is
    // 270. A mode without records gives 0.0.
    QCOMPARE(store->averageSpeedFor(PracticeMode::game), 270.0);
    QCOMPARE(store->averageSpeedFor(PracticeMode::keyboard), 0.0);
    // The other game of this lesson has no score and leaves the 90 as it is.
    QCOMPARE(store->bestGameScoreFor("game-en-3a-1"), qint64(90));
    QCOMPARE(store->bestGameScoreFor("w-1"), qint64(200));
    QCOMPARE(store->bestGameScoreFor("zh-1"), qint64(0));

    const RecordList practice = store->practiceRecords();
    const RecordList games = store->gameRecords();
    QCOMPARE(practice, RecordList({records[2], records[1], records[0]}));
    QCOMPARE(games, RecordList({records[5], records[4], records[3]}));
  }

  // An average over no records must come out as 0 and not as the NaN of 0 divided by 0.
  void statisticsOfNoRecordsAreZero() {
    Harness h;
    auto store = h.open();
    QCOMPARE(store->todayCount(), 0);
    QCOMPARE(store->totalDuration(), 0.0);
    QCOMPARE(store->averageAccuracy(), 0.0);
    QCOMPARE(store->bestSpeed(), 0.0);
    QCOMPARE(store->currentStreak(), 0);
    QCOMPARE(store->bestSpeedFor("w-1"), std::optional<double>());
    QCOMPARE(store->bestGameScoreFor("game-en-3a-1"), qint64(0));
  }

  void missingScoreCountsAsZero() {
    Harness h;
    auto store = h.open();
    store->addRecord(recordAt(at(0, 9, 0), PracticeMode::game, "g", 1, 1, 1));
    QCOMPARE(store->bestGameScoreFor("g"), qint64(0));
  }
};

QTEST_GUILESS_MAIN(StoreRecordsTest)
#include "test_store_records.moc"
