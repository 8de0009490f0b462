/*
 * Runs MoleEngine on a ManualClock, so moles come up, sink and cost hearts on frames the test
 * chooses. Tests build a level, start the engine, then mix frames with typed letters and read the
 * field back through moles(), spawnClock() and lives(). Those that depend on which word comes next
 * use SteadyMole, where words come up in list order; the others pass a seed. The expected numbers
 * rest on two engine rules, the spawn interval and the lifetime of a mole, so a change to either
 * one shifts several tests at once.
 */
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include "engine/mole_engine.h"
#include "game_test_support.h"
#include "services/clock.h"

using namespace gametest;

namespace {

using SteadyMole = Steady<MoleEngine>;

QString letters(QChar first, int count) {
  return QString(count, first);
}

// Twelve different words of twenty letters: such a mole stays 8 s at the standard speed.
QList<GameWord> longWords() {
  QList<GameWord> words = generatedWords(12);
  for (GameWord& word : words) {
    word.text += QString(18, u'x');
    // The three strings must stay equal, because tests type a mole by its pinyin and tell moles
    // apart by their text.
    word.pinyin = word.displayPinyin = word.text;
  }
  return words;
}

// Frames of `ms` until the field holds `count` moles.
void frameUntilMoles(ManualClock& clock, MoleEngine& engine, qsizetype count, int ms = 5) {
  // The guard ends the loop after 100,000 frames, so an engine that never reaches the count fails
  // the caller's next check instead of hanging. The count must be met exactly: a frame that jumps
  // past it does not stop the loop.
  for (int guard = 0; engine.moles().size() != count && guard < 100'000; ++guard)
    frame(clock, engine, ms);
}

}  // namespace

class MoleEngineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Qt Test calls this once before the first test. Test mode points the standard writable paths at
  // separate test folders, away from the user's real data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The base interval is 2.2 s, divided by the speed multiplier and scaled by the level. A scale
  // of 0.3 would give 0.66 s, so the last row meets the floor of 1.05 s.
  void molesComeOneIntervalApart_data() {
    QTest::addColumn<double>("spawnScale");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("interval");
    QTest::newRow("neutral level, standard speed") << 1.0 << 1.0 << 2.2;
    QTest::newRow("fast speed") << 1.0 << 1.36 << 2.2 / 1.36;
    QTest::newRow("dense level, floor") << 0.3 << 1.0 << 1.05;
  }
  void molesComeOneIntervalApart() {
    QFETCH(double, spawnScale);
    QFETCH(double, multiplier);
    QFETCH(double, interval);
    ManualClock clock;
    MoleEngine engine(makeLevel("l", longWords(), GameScript::english, 1.0, spawnScale), clock, 4u);
    engine.setSpeedMultiplier(multiplier);
    engine.start();
    QCOMPARE(engine.lives(), 5);
    QCOMPARE(engine.moles().size(), 1);  // one at once
    QCOMPARE(engine.spawnInterval(), interval);
    frameUntilMoles(clock, engine, 2);
    // A mole can only appear on a frame, so it may be up to one 5 ms frame late. The third mole
    // can carry two such delays, hence the wider tolerance below.
    QVERIFY(qAbs(engine.elapsed() - interval) < 0.006);
    frameUntilMoles(clock, engine, 3);
    QVERIFY(qAbs(engine.elapsed() - 2 * interval) < 0.011);

    // A full field waits, saving up one interval at most.
    const double oldest = engine.moles().at(0).remaining;
    const double sinksAt = engine.elapsed() + oldest;
    // Stops 10 ms before the oldest mole sinks. The field has been full for more than an interval
    // by then, at standard speed since 4.4 s of 8 s, so the spawn clock has reached its cap.
    runFor(clock, engine, oldest - 0.01, 5);
    QCOMPARE(engine.moles().size(), 3);
    QCOMPARE(engine.spawnClock(), interval);
    QCOMPARE(engine.lives(), 5);
    // The oldest sinks: a heart is lost and a new mole comes up in the same frame.
    const int lastID = engine.moles().at(2).id;
    while (engine.lives() == 5) frame(clock, engine, 5);
    // The lower bound only forgives rounding; the upper one allows a single 5 ms frame.
    QVERIFY(engine.elapsed() >= sinksAt - 1e-9 && engine.elapsed() < sinksAt + 0.0051);
    QCOMPARE(engine.lives(), 4);
    QCOMPARE(engine.moles().size(), 3);
    QVERIFY(engine.moles().at(2).id > lastID);
    // The saved interval was spent on the new mole, so at most one frame's time is left on the
    // clock.
    QVERIFY(engine.spawnClock() < 0.0051);

    QList<int> holes;
    for (const MoleWord& mole : engine.moles()) holes.append(mole.hole);
    std::sort(holes.begin(), holes.end());
    // Once sorted, two moles sharing a hole would be neighbours, so finding no equal pair proves
    // the holes distinct.
    QVERIFY(std::adjacent_find(holes.begin(), holes.end()) == holes.end());
    QVERIFY(holes.first() >= 0 && holes.last() < MoleEngine::kHoles);
  }

  // A hit lifts the spawn clock to half the interval, 1.1 s of 2.2 s, but never turns it back: 0.3
  // becomes 1.1, while 1.5 stays.
  void hitBringsTheNextMoleWithinHalfAnInterval_data() {
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");
    QTest::newRow("early in the interval") << 0.3 << 1.1;
    QTest::newRow("past half the interval") << 1.5 << 1.5;
  }
  void hitBringsTheNextMoleWithinHalfAnInterval() {
    QFETCH(double, before);
    QFETCH(double, after);
    ManualClock clock;
    SteadyMole engine(makeLevel("l", englishWords({"apple", "pear", "plum"})), clock);
    engine.start();
    runFor(clock, engine, before, 50);
    QCOMPARE(engine.spawnClock(), before);
    typeText(engine, "apple");
    QCOMPARE(engine.hits(), 1);
    QVERIFY(engine.moles().isEmpty());
    QCOMPARE(engine.spawnClock(), after);
    // Stops 10 ms short of the due time, 1.09 s after the hit in the first row, and the 20 ms
    // below then cross it.
    runFor(clock, engine, 2.2 - after - 0.01, 10);
    QVERIFY(engine.moles().isEmpty());
    runFor(clock, engine, 0.02, 10);
    QCOMPARE(engine.moles().size(), 1);
  }

  // The rows fit 6 s plus 0.1 s a letter, divided by the multiplier and held between 4.8 and 9 s.
  // Twelve letters at 0.72 would give 7.2 / 0.72 = 10 s and are capped; two letters at 1.36 would
  // give about 4.56 s and are raised.
  void lifetimes_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("lifetime");
    QTest::newRow("four letters, standard") << 4 << 1.0 << 6.4;
    QTest::newRow("twelve letters, relaxed: capped") << 12 << 0.72 << 9.0;
    QTest::newRow("two letters, fast: raised") << 2 << 1.36 << 4.8;
    QTest::newRow("ten letters, fast") << 10 << 1.36 << 7.0 / 1.36;
  }
  void lifetimes() {
    QFETCH(int, length);
    QFETCH(double, multiplier);
    QFETCH(double, lifetime);
    ManualClock clock;
    MoleEngine engine(makeLevel("l", {english(letters(u'k', length))}), clock, 1u);
    engine.setSpeedMultiplier(multiplier);
    engine.start();
    const MoleWord mole = engine.moles().at(0);
    QCOMPARE(mole.lifetime, lifetime);
    QCOMPARE(mole.remaining, lifetime);
    QCOMPARE(mole.progress(), 1.0);
    runFor(clock, engine, lifetime / 2, 50);
    QVERIFY(qAbs(engine.moles().at(0).progress() - 0.5) < 0.01);
  }

  void moleAboutToSinkIsTheTarget() {
    ManualClock clock;
    SteadyMole engine(makeLevel("l", englishWords({"abx", "abyz", "qq"})), clock);
    // A multiplier acts on moles as they come up, not on those already there. So "abx" keeps its 9
    // s, while "abyz" appears 1.375 s later with only 4.8 s to live.
    engine.setSpeedMultiplier(0.5);  // the first mole stays long
    engine.start();
    engine.setSpeedMultiplier(1.6);  // the second comes up later but sinks sooner
    frameUntilMoles(clock, engine, 2);
    QVERIFY(engine.moles().at(1).remaining < engine.moles().at(0).remaining);
    typeText(engine, "ab");
    QCOMPARE(engine.activeMole()->word.text, QStringLiteral("abyz"));
    // Taking back a letter leaves "a", which still fits both moles, so the target must not jump to
    // the other one.
    engine.backspace();
    QCOMPARE(engine.activeMole()->word.text, QStringLiteral("abyz"));
    engine.type("b");
    engine.type("x");  // the letters now tell them apart
    QCOMPARE(engine.hits(), 1);
    QCOMPARE(engine.moles().size(), 1);
    QCOMPARE(engine.moles().at(0).word.text, QStringLiteral("abyz"));
    QVERIFY(!engine.activeID());
    QVERIFY(engine.input().isEmpty());
    engine.type("q");  // no mole fits
    QCOMPARE(engine.wrongKeys(), 1);
    QVERIFY(engine.input().isEmpty());
  }

  void escapedTargetDropsTheLetters() {
    ManualClock clock;
    SteadyMole engine(makeLevel("l", englishWords({"apple", "berry"})), clock);
    engine.start();
    typeText(engine, "app");
    QCOMPARE(engine.activeMole()->word.text, QStringLiteral("apple"));
    // "apple" stays 6.5 s, so this passes its end by 0.1 s, soon enough for the error flash to be
    // still on. The typed letters go with it, although the third mole, up since 4.4 s, is "apple"
    // again.
    runFor(clock, engine, 6.6, 50);
    QVERIFY(engine.input().isEmpty());
    QVERIFY(!engine.activeID());
    QCOMPARE(engine.lives(), 4);
    QCOMPARE(engine.combo(), 0);
    QVERIFY(engine.errorFlash());
  }

  void twoMolesSinkingTogetherWithTwoHeartsEndTheRun() {
    ManualClock clock;
    // At the fast speed two-letter moles stay 4.8 s; the 39-letter one 6.1875 s, so it
    // sinks with the short mole that comes up one interval after it.
    SteadyMole engine(
        makeLevel("l", englishWords({"ab", "cd", "ef", letters(u'g', 39), "hi", "jk", "lm", "no"})),
        clock);
    engine.setSpeedMultiplier(1.6);
    engine.start();
    while (engine.lives() > 2) frame(clock, engine, 5);
    // "ab", "cd" and "ef" have sunk. Left are the long mole, "hi" and "jk", in the order they came
    // up, so the first two are the pair to sink together.
    QCOMPARE(engine.moles().size(), 3);
    double first = 0.0;
    double last = 0.0;
    auto measure = [&] {
      first = std::min(engine.moles().at(0).remaining, engine.moles().at(1).remaining);
      last = std::max(engine.moles().at(0).remaining, engine.moles().at(1).remaining);
    };
    // Creeps up in 5 ms steps until the earlier of the pair is within one step of sinking. Both
    // must still be up, or the two hearts would go in separate frames.
    for (measure(); first > 0.005; measure()) frame(clock, engine, 5);
    QCOMPARE(engine.lives(), 2);
    QVERIFY(last < 0.049);
    QVERIFY(engine.spawnClock() >= engine.spawnInterval());  // a mole is due
    // One frame long enough to pass the later mole's end by 0.5 ms, so both sink inside it.
    frameMicros(clock, engine, qint64(last * 1e6) + 500);
    QCOMPARE(engine.lives(), 0);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(!engine.timedOut());
    QCOMPARE(engine.moles().size(), 1);  // frozen; none came up in the last frame
  }

  void sameWordCanBeUpTwice() {
    ManualClock clock;
    SteadyMole engine(makeLevel("l", englishWords({"apple", "pear"})), clock);
    engine.start();
    frameUntilMoles(clock, engine, 3);
    QCOMPARE(engine.moles().at(0).word.text, QStringLiteral("apple"));
    QCOMPARE(engine.moles().at(2).word.text, QStringLiteral("apple"));
    typeText(engine, "apple");  // the one with less time left goes
    QCOMPARE(engine.moles().size(), 2);
    // Had the newer "apple" been hit, "pear" would stand here.
    QCOMPARE(engine.moles().at(1).word.text, QStringLiteral("apple"));
  }

  // Hitting at once leaves the field empty and the clock at half an interval, so moles follow
  // about 1.1 s apart at first. That makes well over 25 hits in 60 s without losing a heart.
  void runLastsSixtySeconds() {
    ManualClock clock;
    MoleEngine engine(makeLevel("l", generatedWords(20)), clock, 8u);
    engine.start();
    int guard = 0;
    while (engine.state() == GameState::playing && ++guard < 100'000) {
      // Hit every mole as soon as it is up.
      if (!engine.moles().isEmpty())
        typeText(engine, engine.moles().at(0).word.pinyin);
      frame(clock, engine, 50);
    }
    QVERIFY(engine.timedOut());
    QCOMPARE(engine.lives(), 5);
    QCOMPARE(engine.remainingSeconds(), 0.0);
    QVERIFY(engine.hits() > 25);
    QCOMPARE(engine.stage(), 5);
    // Down from 2.2 s at the start: the interval shrinks as the stages go up.
    QCOMPARE(engine.spawnInterval(), 1.9);
  }

  void leaveEmptiesTheField() {
    ManualClock clock;
    SteadyMole engine(makeLevel("l", englishWords({"apple", "pear"})), clock);
    engine.start();
    engine.type("a");
    // Puts time on the spawn clock, so that the zero checked after leaving shows a real reset.
    runFor(clock, engine, 1.0);
    engine.leave();
    QCOMPARE(engine.state(), GameState::ready);
    QVERIFY(engine.moles().isEmpty());
    QVERIFY(engine.queue().isEmpty());
    QVERIFY(!engine.activeID());
    QCOMPARE(engine.spawnClock(), 0.0);
    QCOMPARE(engine.lives(), 5);
    QVERIFY(!engine.isTicking());
  }

  void levelWithoutWords() {
    ManualClock clock;
    MoleEngine engine(makeLevel("empty", {}), clock, 3u);
    engine.start();
    QVERIFY(engine.moles().isEmpty());
    engine.type("a");
    // With no mole to fit, a letter still counts as wrong.
    QCOMPARE(engine.wrongKeys(), 1);
    runFor(clock, engine, 61.0, 50);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    QVERIFY(engine.moles().isEmpty());
    QCOMPARE(engine.lives(), 5);
  }
};

// Starts a QCoreApplication only, so no display is needed. The moc include below has to stay,
// since the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(MoleEngineTest)
#include "test_mole_engine.moc"
