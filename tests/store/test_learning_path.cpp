// What the records say about the learner's path: practised and mastered lessons with
// their bests, the lesson to go on with, today's time toward the daily goal (across
// midnight too) and how a finished run compares with the best before it.

#include <QtTest>

#include <algorithm>

#include "models/moment.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/daily_goal.h"
#include "store/learning_path.h"
#include "store/lesson_progress.h"
#include "support/store_fixture.h"

using namespace testsupport;

namespace {

// A fixed day from which at() counts its offsets, so the outcomes do not hang on the day the test
// is run.
const QDate kToday(2026, 12, 15);

// Negative offsets reach back: at(-1, 23, 59, 59) is the last second of the day before kToday. The
// result is also handed straight to ManualClock, so runs and clock share one scale.
qint64 at(int dayOffset, int hour, int minute, int second = 0) {
  return localMoment(kToday.addDays(dayOffset), QTime(hour, minute, second));
}

// The date is the moment the run ended, not when it began: goalTime_data dates a 600 second run at
// 00:05 and expects half of it yesterday. The defaults give a one-minute keyboard run that ended
// at nine today.
PracticeRecord run(const QString& lesson, double speed, double accuracy,
                   PracticeMode mode = PracticeMode::keyboard, qint64 date = at(0, 9, 0),
                   double duration = 60) {
  PracticeRecord r;
  // The id comes from the date, so two runs left at the default date share an id. Several tests
  // pass such pairs and expect both to count; dropping duplicates by id in LessonProgress would
  // change their figures.
  r.id = RecordId::fromNumber(date);
  r.date = date;
  r.mode = mode;
  r.lessonID = lesson;
  r.lessonTitle = lesson;
  r.speed = speed;
  r.accuracy = accuracy;
  r.duration = duration;
  r.characters = 10;
  if (mode == PracticeMode::game)
    r.score = 100;
  return r;
}

// Runs given oldest first, held newest first as the store holds them.
RecordList history(QList<PracticeRecord> oldestFirst) {
  // The list came in by value, so turning it round in place leaves the caller's list alone.
  std::reverse(oldestFirst.begin(), oldestFirst.end());
  return oldestFirst;
}

LessonPtr lesson(const QString& id, PracticeMode mode) {
  return std::make_shared<const LessonData>(id, mode, id, QString(), 1, QStringLiteral("a"),
                                            QList<PracticeUnit>{});
}

// Three keyboard lessons, two of words, one article and two Chinese lessons.
ModeLessons course() {
  return [](PracticeMode mode) {
    QList<LessonPtr> lessons;
    const auto add = [&](const QString& prefix, int count) {
      // Numbers start at 1, so a count of 3 gives kb1, kb2 and kb3, the ids the nextLesson rows
      // spell out.
      for (int i = 1; i <= count; ++i) lessons << lesson(prefix + QString::number(i), mode);
    };
    switch (mode) {
      case PracticeMode::keyboard:
        add(QStringLiteral("kb"), 3);
        break;
      case PracticeMode::words:
        add(QStringLiteral("w"), 2);
        break;
      case PracticeMode::articles:
        add(QStringLiteral("a"), 1);
        break;
      case PracticeMode::chinese:
        add(QStringLiteral("zh"), 2);
        break;
      // A mode without lessons here, such as the game mode, gets an empty list.
      default:
        break;
    }
    return lessons;
  };
}

// Sits exactly on the limits, the target speed of the mode with an accuracy of 95, so tightening
// either limit shows up in the tests that count on a mastered lesson.
PracticeRecord masterRun(const QString& id, PracticeMode mode) {
  return run(id, masteryTarget(mode).speed, 95, mode);
}

QString nextID(const RecordList& records) {
  const LessonPtr next = nextLessonToPractise(LessonProgress(records), course());
  return next ? next->id : QStringLiteral("<none>");
}

}  // namespace

// Lets QTest carry the type in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(RecordList)
Q_DECLARE_METATYPE(LessonMark)

class LearningPathTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void lessonMarks_data() {
    QTest::addColumn<RecordList>("records");
    QTest::addColumn<LessonMark>("mark");
    // The targets are asked for, not written out, so the rows keep their distance from the limit
    // when a target is retuned.
    const double kb = masteryTarget(PracticeMode::keyboard).speed;
    const double zh = masteryTarget(PracticeMode::chinese).speed;
    QTest::newRow("never practised") << RecordList{} << LessonMark::none;
    QTest::newRow("target reached exactly") << history({run("l", kb, 95)}) << LessonMark::mastered;
    // Speed does not make up for accuracy: 40 above the target still leaves 94.9 under the limit
    // of 95.
    QTest::newRow("accuracy just short")
        << history({run("l", kb + 40, 94.9)}) << LessonMark::practised;
    QTest::newRow("speed just short")
        << history({run("l", kb - 0.1, 100)}) << LessonMark::practised;
    // The bests of the two runs together would be kb + 20 and 100, past both limits. The mark must
    // therefore come from single runs, not from the best figures.
    QTest::newRow("fast and accurate runs apart do not add up")
        << history({run("l", kb + 20, 80), run("l", kb - 20, 100)}) << LessonMark::practised;
    QTest::newRow("a worse run later keeps it mastered")
        << history({run("l", kb, 96), run("l", 10, 50)}) << LessonMark::mastered;
    QTest::newRow("chinese has its own target")
        << history({run("l", zh, 95, PracticeMode::chinese)}) << LessonMark::mastered;
    QTest::newRow("the keyboard target is too fast for chinese to need")
        << history({run("l", zh - 1, 99, PracticeMode::chinese)}) << LessonMark::practised;
    // The figures would pass as keyboard practice; the mode alone keeps the lesson unmarked.
    QTest::newRow("a game run is no practice")
        << history({run("l", 500, 100, PracticeMode::game)}) << LessonMark::none;
  }
  void lessonMarks() {
    QFETCH(RecordList, records);
    QFETCH(LessonMark, mark);
    QCOMPARE(LessonProgress(records).mark(QStringLiteral("l")), mark);
  }

  void bestFiguresAreEachTheLargest() {
    // The game run on "l" has the highest speed on purpose: were it counted, the figures below
    // would be 3 runs and a best speed of 300.
    const LessonProgress progress(history({run("l", 50, 99), run("l", 70, 90), run("m", 60, 100),
                                           run("l", 300, 100, PracticeMode::game)}));
    const LessonFigures* figures = progress.find(QStringLiteral("l"));
    QVERIFY(figures != nullptr);
    QCOMPARE(figures->runs, qint64(2));
    // The two bests come from different runs: 70 from the second, 99 from the first.
    QCOMPARE(figures->bestSpeed, 70.0);
    QCOMPARE(figures->bestAccuracy, 99.0);
    QCOMPARE(progress.bestSpeed(QStringLiteral("m")), std::optional(60.0));
    // A lesson without runs gives an empty optional, not a speed of 0.
    QVERIFY(!progress.bestSpeed(QStringLiteral("x")));
    // "l" was fast once and accurate once, never both in one run.
    const QList<LessonPtr> lessons{lesson("l", PracticeMode::keyboard),
                                   lesson("m", PracticeMode::keyboard),
                                   lesson("n", PracticeMode::keyboard)};
    // Only "m" counts, which also pins the keyboard target: 60 must be enough for "m", while 50 at
    // 99 accuracy must not be enough for "l". "n" has no runs.
    QCOMPARE(progress.masteredCount(lessons), 1);
  }

  void nextLesson_data() {
    QTest::addColumn<RecordList>("records");
    QTest::addColumn<QString>("next");
    using M = PracticeMode;
    // Without practice there is nothing to go on with, so the result is null and not the first
    // lesson of the course.
    QTest::newRow("new learner") << RecordList{} << "<none>";
    QTest::newRow("only games") << history({run("g", 50, 100, M::game)}) << "<none>";
    QTest::newRow("first lesson practised, not mastered") << history({run("kb1", 10, 80)}) << "kb1";
    QTest::newRow("mid-course") << history({masterRun("kb1", M::keyboard), run("kb2", 10, 99)})
                                << "kb2";
    // The search starts at the first lesson of the mode, not after the one practised last, so kb1
    // wins although kb2 and kb3 are done.
    QTest::newRow("an early gap comes first")
        << history({masterRun("kb2", M::keyboard), masterRun("kb3", M::keyboard)}) << "kb1";
    // The newest run picks the mode, not the lesson: w2 was practised, yet w1 comes before it and
    // is not mastered.
    QTest::newRow("the mode practised last decides")
        << history({run("kb1", 10, 80), run("w2", 10, 80, M::words)}) << "w1";
    QTest::newRow("a game after practice changes nothing")
        << history({run("w1", 10, 80, M::words), run("g", 10, 80, M::game)}) << "w1";
    QTest::newRow("a mode finished moves on to the next")
        << history({masterRun("kb1", M::keyboard), masterRun("kb2", M::keyboard),
                    masterRun("kb3", M::keyboard)})
        << "w1";
    // The newest run is on kb3, so the search begins with the keyboard, finds it finished, finds
    // words finished too and stops at a1.
    QTest::newRow("the next mode may be finished too")
        << history({masterRun("w1", M::words), masterRun("w2", M::words),
                    masterRun("kb1", M::keyboard), masterRun("kb2", M::keyboard),
                    masterRun("kb3", M::keyboard)})
        << "a1";
    QTest::newRow("the course goes round after chinese")
        << history({masterRun("zh1", M::chinese), masterRun("zh2", M::chinese)}) << "kb1";
    // "poem-1" is not in course(), but its mode is enough to send the search to the Chinese
    // lessons.
    QTest::newRow("a poem counts as chinese practice")
        << history({run("poem-1", 10, 80, M::chinese)}) << "zh1";
    // All eight lessons of course() are mastered, so the search comes back empty-handed and falls
    // back to the lesson of the newest run, here the second w2.
    QTest::newRow("everything mastered: the lesson practised last")
        << history({masterRun("kb1", M::keyboard), masterRun("kb2", M::keyboard),
                    masterRun("kb3", M::keyboard), masterRun("w1", M::words),
                    masterRun("w2", M::words), masterRun("a1", M::articles),
                    masterRun("zh2", M::chinese), masterRun("zh1", M::chinese),
                    masterRun("w2", M::words)})
        << "w2";
  }
  void nextLesson() {
    QFETCH(RecordList, records);
    QFETCH(QString, next);
    QCOMPARE(nextID(records), next);
  }

  void goalTime_data() {
    QTest::addColumn<RecordList>("records");
    QTest::addColumn<double>("today");
    QTest::addColumn<double>("yesterday");
    QTest::newRow("none") << RecordList{} << 0.0 << 0.0;
    // Games count toward the day's time, 120 + 90 = 210, though they count for nothing in the
    // marks.
    QTest::newRow("practice and games add up")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(0, 9, 0), 120),
                    run("g", 1, 1, PracticeMode::game, at(0, 10, 0), 90)})
        << 210.0 << 0.0;
    // Ending at 00:05 after 600 seconds, the run began at 23:55, which puts 300 seconds on either
    // side.
    QTest::newRow("a run across midnight is split at midnight")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(0, 0, 5), 600)}) << 300.0 << 300.0;
    QTest::newRow("a run ending just before midnight is yesterday's")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(-1, 23, 59, 59), 600)}) << 0.0
        << 600.0;
    // Midnight is the first instant of the new day, and a run that ends there has spent no time in
    // it.
    QTest::newRow("a run ending at midnight sharp is yesterday's")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(0, 0, 0), 60)}) << 0.0 << 60.0;
    QTest::newRow("a run starting at midnight sharp is today's")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(0, 0, 1), 60)}) << 60.0 << 0.0;
    QTest::newRow("older days do not count")
        << history({run("a", 1, 1, PracticeMode::keyboard, at(-3, 12, 0), 500),
                    run("a", 1, 1, PracticeMode::keyboard, at(0, 12, 0), 30)})
        << 30.0 << 0.0;
  }
  void goalTime() {
    QFETCH(RecordList, records);
    QFETCH(double, today);
    QFETCH(double, yesterday);
    const LessonProgress progress(records);
    // QCOMPARE allows doubles a relative difference, which leaves no room at zero: a day without
    // practice must come out as exactly 0.
    QCOMPARE(progress.secondsOn(kToday), today);
    QCOMPARE(progress.secondsOn(kToday.addDays(-1)), yesterday);
    // The same when the runs come in one at a time, as the store adds them.
    LessonProgress added;
    // Records are held newest first, so the reverse iterators feed them in from the oldest on.
    for (auto it = records.crbegin(); it != records.crend(); ++it) added.add(*it);
    QCOMPARE(added.secondsOn(kToday), today);
  }

  void goalProgressFigures_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("goal");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<QString>("figures");
    QTest::newRow("nothing yet") << 0.0 << 10 << 0.0 << false << "0 / 10 分钟";
    // Minutes are cut, not rounded: 599 seconds are 9.98 minutes and show as 9, so the text does
    // not claim 10 before the goal is reached.
    QTest::newRow("a little short") << 599.0 << 10 << 599.0 / 600 << false << "9 / 10 分钟";
    QTest::newRow("exactly") << 600.0 << 10 << 1.0 << true << "10 / 10 分钟";
    // The fraction stops at 1 while the text goes on counting, 1500 / 60 = 25 minutes.
    QTest::newRow("beyond") << 1500.0 << 10 << 1.0 << true << "25 / 10 分钟";
  }
  void goalProgressFigures() {
    QFETCH(double, seconds);
    QFETCH(int, goal);
    QFETCH(double, fraction);
    QFETCH(bool, reached);
    QFETCH(QString, figures);
    const DailyGoalProgress progress{.seconds = seconds, .goalMinutes = goal};
    QCOMPARE(progress.fraction(), fraction);
    QCOMPARE(progress.reached(), reached);
    QCOMPARE(progress.figures(), figures);
  }

  void goalProgressFollowsTheClockAcrossMidnight() {
    const LessonProgress progress(
        history({run("a", 1, 1, PracticeMode::keyboard, at(0, 23, 50), 300),
                 run("a", 1, 1, PracticeMode::keyboard, at(1, 0, 4), 480)}));
    // The second run ended at 00:04 after 480 seconds, so 240 of them fall before midnight. They
    // count although the run ends after the moment asked about: that moment picks the day and does
    // not cut runs off.
    QCOMPARE(dailyGoalProgress(progress, 10, at(0, 23, 59)).seconds, 300.0 + 240.0);
    QCOMPARE(dailyGoalProgress(progress, 10, at(1, 0, 30)).seconds, 240.0);
  }

  // Outcomes are compared on whole numbers, as the learner sees them. 60.4 against 60.2 is 60
  // against 60 and so equal; 60.5 against 60.4 is 61 against 60 and so better, though the gap is
  // smaller.
  void personalBest_data() {
    QTest::addColumn<double>("speed");
    QTest::addColumn<std::optional<double>>("before");
    QTest::addColumn<int>("outcome");
    using O = PersonalBest::Outcome;
    QTest::newRow("first run") << 40.0 << std::optional<double>() << int(O::first);
    QTest::newRow("equal") << 60.0 << std::optional(60.0) << int(O::equal);
    QTest::newRow("equal as shown") << 60.4 << std::optional(60.2) << int(O::equal);
    QTest::newRow("better") << 61.0 << std::optional(60.0) << int(O::better);
    QTest::newRow("better as shown") << 60.5 << std::optional(60.4) << int(O::better);
    QTest::newRow("below") << 30.0 << std::optional(60.0) << int(O::below);
  }
  void personalBest() {
    QFETCH(double, speed);
    QFETCH(std::optional<double>, before);
    QFETCH(int, outcome);
    const PersonalBest best = comparePersonalBest(speed, before);
    QCOMPARE(int(best.outcome), outcome);
    // The earlier best is passed on unrounded, and stays empty for a first run.
    QCOMPARE(best.previous, before);
    // A first run has nothing to beat, so it is not a new record.
    QCOMPARE(best.isNewRecord(), outcome == int(PersonalBest::Outcome::better));
  }

  void storeKeepsProgressCurrent() {
    QTemporaryDir temp;
    ManualClock clock(at(0, 12, 0));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    QCOMPARE(store.lessonProgress().mark(QStringLiteral("kb1")), LessonMark::none);
    store.addRecord(run("kb1", 10, 80));
    QCOMPARE(store.lessonProgress().mark(QStringLiteral("kb1")), LessonMark::practised);
    store.addRecord(masterRun("kb1", PracticeMode::keyboard));
    QCOMPARE(store.lessonProgress().mark(QStringLiteral("kb1")), LessonMark::mastered);
    // Both runs have the default date and length, 2 x 60 seconds; the better one does not replace
    // the other.
    QCOMPARE(store.lessonProgress().secondsOn(kToday), 120.0);
    store.clearRecords();
    QVERIFY(store.lessonProgress().find(QStringLiteral("kb1")) == nullptr);
    // Clearing has to forget the last mode too, or the next lesson would still be chosen by runs
    // that are gone.
    QVERIFY(!store.lessonProgress().lastMode());
  }

  void goalReachedIsSaidOncePerDay() {
    QTemporaryDir temp;
    ManualClock clock(at(0, 12, 0));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 8, 0), 300));
    // The watcher is made when 300 seconds are already there. They count toward the goal of 600
    // but were not seen by it as a run coming in.
    DailyGoalWatcher watcher(store);
    QSignalSpy reached(&watcher, &DailyGoalWatcher::reached);

    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 12, 0), 200));
    QCOMPARE(reached.count(), 0);
    // 300 + 200 + 100 = 600 seconds reaches ten minutes exactly, and the run that tips it is a
    // game.
    store.addRecord(run("g", 10, 80, PracticeMode::game, at(0, 12, 5), 100));
    QCOMPARE(reached.count(), 1);
    // The signal carries the goal in minutes. Nothing has set it yet, so 10 is the store's
    // default.
    QCOMPARE(reached.at(0).at(0).toInt(), 10);
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 12, 10), 100));
    // Raising the goal and reaching it again the same day is not said again.
    store.setDailyGoalMinutes(15);
    // The day now stands at 1000 seconds, past the raised goal of 900.
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 12, 20), 300));
    QCOMPARE(reached.count(), 1);

    // A new day starts afresh; lowering the goal under the time practised says nothing.
    clock.setWallMicros(at(1, 9, 0));
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(1, 9, 0), 360));
    // 360 seconds are already more than the new goal of 300, but a change of goal is not a run and
    // stays silent.
    store.setDailyGoalMinutes(5);
    QCOMPARE(reached.count(), 1);
    store.setDailyGoalMinutes(10);
    // 360 + 240 = 600 reaches the restored goal. The signal comes now, so the silent crossing
    // before must not have used up the day's one message.
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(1, 9, 10), 240));
    QCOMPARE(reached.count(), 2);
  }

  void goalAlreadyReachedAtStartIsNotSaid() {
    QTemporaryDir temp;
    ManualClock clock(at(0, 12, 0));
    AppStore store(clock, temp.path());
    store.load(smallGameCatalog());
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 8, 0), 700));
    DailyGoalWatcher watcher(store);
    QSignalSpy reached(&watcher, &DailyGoalWatcher::reached);
    // The day goes from 700 to 760 seconds. It was past 600 before the watcher existed, so this
    // run does not cross the goal.
    store.addRecord(run("kb1", 10, 80, PracticeMode::keyboard, at(0, 12, 0), 60));
    QCOMPARE(reached.count(), 0);
  }
};

// Runs on a QCoreApplication, so no display is needed. The moc file has to be included after the
// class because its Q_OBJECT sits in a .cpp file.
QTEST_GUILESS_MAIN(LearningPathTest)
#include "test_learning_path.moc"
