/*
 * Plays speed runs on a manual clock, so that sixty seconds pass at once and times can be compared
 * exactly. Typing the current word's pinyin completes it, adds a hit and brings the next word from
 * a queue that is refilled when a pass through the level ends. Tests that name their words in
 * advance use the Steady engine, where words come in level order; the others pass a seed and ask
 * current() what to type. Time moves when a test advances the clock and the engine is ticked, and
 * nothing is on the board before start() or after leave().
 */
#include <QSignalSpy>
#include <QtTest>

#include "engine/speed_run_engine.h"
#include "game_test_support.h"
#include "services/clock.h"

using namespace gametest;

namespace {

using SteadySpeedRun = Steady<SpeedRunEngine>;

QStringList texts(const QList<GameWord>& words) {
  QStringList list;
  for (const GameWord& word : words) list.append(word.text);
  return list;
}

}  // namespace

class SpeedRunEngineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A row lists the board as "current|upcoming", one entry before each word is typed, so a row of
  // four entries also types four words.
  void upcomingAcrossPasses_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("shown");  // current | upcoming, after start and each word
    // Upcoming stops at the end of the pass: with "cd" current it is empty, although "ab" comes
    // next.
    QTest::newRow("two words") << QStringList{"ab", "cd"}
                               << QStringList{"ab|cd", "cd|", "ab|cd", "cd|"};
    // At most three upcoming words are shown, so "ij" is missing at first and appears once "ab" is
    // done. The sixth entry is the start of the second pass.
    QTest::newRow("five words") << QStringList{"ab", "cd", "ef", "gh", "ij"}
                                << QStringList{"ab|cd ef gh", "cd|ef gh ij", "ef|gh ij",
                                               "gh|ij",       "ij|",         "ab|cd ef gh"};
    QTest::newRow("one word") << QStringList{"ab"} << QStringList{"ab|", "ab|", "ab|"};
  }
  void upcomingAcrossPasses() {
    QFETCH(QStringList, words);
    QFETCH(QStringList, shown);
    ManualClock clock;
    SteadySpeedRun engine(makeLevel("l", englishWords(words)), clock);
    engine.start();
    for (qsizetype i = 0; i < shown.size(); ++i) {
      QVERIFY(engine.current());
      const QString state =
          engine.current()->text + "|" + texts(engine.upcoming()).join(QLatin1Char(' '));
      QCOMPARE(state, shown.at(i));
      // Typed after the comparison, because completing the word moves the queue on.
      typeText(engine, engine.current()->pinyin);
    }
    QCOMPARE(engine.hits(), shown.size());
    QVERIFY(engine.input().isEmpty());
  }

  void everyPassShowsEachWordOnce() {
    // Kept in alphabetical order, since a sorted pass is compared with this list directly.
    const QStringList words{"ab", "cd", "ef", "gh", "ij"};
    for (quint32 seed = 1; seed <= 10; ++seed) {
      ManualClock clock;
      SpeedRunEngine engine(makeLevel("l", englishWords(words)), clock, seed);
      engine.start();
      QStringList seen;
      // Fifteen words are three passes of five. Pass 1, for example, is seen.mid(5, 5), the words
      // at 5 to 9, and a word repeated or left out there breaks the comparison.
      for (int i = 0; i < 15; ++i) {
        seen.append(engine.current()->text);
        typeText(engine, engine.current()->pinyin);
      }
      for (int pass = 0; pass < 3; ++pass) {
        QStringList inPass = seen.mid(pass * 5, 5);
        inPass.sort();
        QCOMPARE(inPass, words);
      }
    }
  }

  // A wrong letter is counted and flashes, but "p" stays typed, so "ear" is enough to finish
  // "pear". The combo goes on from 1 to 2, and the score is one term per finished word, 96 in all.
  void wrongLetterKeepsWordLettersAndCombo() {
    ManualClock clock;
    SteadySpeedRun engine(makeLevel("l", englishWords({"apple", "pear"})), clock);
    engine.start();
    typeText(engine, "apple");
    engine.type("p");
    engine.type("x");
    QCOMPARE(engine.wrongKeys(), 1);
    QVERIFY(engine.errorFlash());
    QCOMPARE(engine.input(), QStringLiteral("p"));
    QCOMPARE(engine.current()->text, QStringLiteral("pear"));
    QCOMPARE(engine.combo(), 1);
    typeText(engine, "ear");
    QCOMPARE(engine.combo(), 2);
    QCOMPARE(engine.score(), 52 + 44);
  }

  void completingClearsLettersBeforeTheNextWord() {
    ManualClock clock;
    // "b" begins "ba" but not "ab", so a key judged against the old word or added to old letters
    // would show up as wrong.
    SteadySpeedRun engine(makeLevel("l", englishWords({"ab", "ba"})), clock);
    engine.start();
    typeText(engine, "ab");
    QVERIFY(engine.input().isEmpty());
    engine.type("b");  // matched against "ba", the new word
    QCOMPARE(engine.input(), QStringLiteral("b"));
    QCOMPARE(engine.wrongKeys(), 0);
  }

  void backspace() {
    ManualClock clock;
    SteadySpeedRun engine(makeLevel("l", englishWords({"apple"})), clock);
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    // Before the start there is nothing to take back, and the view must not be told of a change.
    engine.backspace();
    QCOMPARE(spy.count(), 0);
    engine.start();
    typeText(engine, "ap");
    // Typing sent signals of its own; from here the spy counts backspaces alone.
    spy.clear();
    engine.backspace();
    QCOMPARE(engine.input(), QStringLiteral("a"));
    QCOMPARE(spy.count(), 1);
    // The first of these removes "a" and notifies; the second finds no letters and stays silent,
    // so the count stops at 2.
    engine.backspace();
    engine.backspace();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(engine.wrongKeys(), 0);
    // Taking letters back does not undo the count of correct keys.
    QCOMPARE(engine.correctKeys(), 2);
  }

  void runLastsSixtySeconds() {
    ManualClock clock;
    SpeedRunEngine engine(makeLevel("l", englishWords({"apple", "pear"})), clock, 9u);
    engine.start();
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    frame(clock, engine);
    QCOMPARE(spy.count(), 1);  // every frame redraws the remaining time
    typeText(engine, engine.current()->pinyin);
    // One frame and 59.9 s stay just inside the limit; the further second below crosses it.
    runFor(clock, engine, 59.9);
    QCOMPARE(engine.state(), GameState::playing);
    QVERIFY(engine.remainingSeconds() > 0.0);
    runFor(clock, engine, 1.0);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    QCOMPARE(engine.remainingSeconds(), 0.0);
    QCOMPARE(engine.hits(), 1);
    // Running out of time is not the same as clearing the words.
    QVERIFY(!engine.clearedAllWords());
  }

  // Nothing moves on the board, so the driver fires only where the time left shown can
  // change (each half second of game time) and at the limit, and counts all of its wait.
  void stillBoardIsDrivenOnHalfSeconds() {
    ManualClock clock;
    SpeedRunEngine engine(makeLevel("l", englishWords({"apple", "pear"})), clock, 9u);
    engine.start();
    // The wait is the time to the next half second plus 1 ms, so the timer fires just past the
    // boundary: 500 + 1 here.
    QCOMPARE(engine.frameTimerIntervalMs(), 501);
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    int firings = 0;
    while (engine.state() == GameState::playing && firings < 1000) {
      clock.advanceMs(engine.frameTimerIntervalMs());
      engine.tick();
      ++firings;
      if (firings == 1)
        QCOMPARE(engine.elapsed(), 0.501);
    }
    // The first firing comes at 0.501 s and the rest 500 ms apart, so firing n is at n × 0.5 +
    // 0.001 s. The 120th is at 60.001 s, the first one past the limit.
    QCOMPARE(firings, 120);
    QCOMPARE(spy.count(), 121);  // each firing, and the end of the run
    QVERIFY(engine.timedOut());
    QVERIFY(engine.elapsed() >= 60.0 && engine.elapsed() < 60.002);
    // A real stall is still capped: 0.05 s beyond the wait.
    engine.start();
    // The expected wait was 501 ms, so of these 5000 ms only 501 + 50 = 551 count.
    clock.advanceMs(5'000);
    engine.tick();
    QCOMPARE(engine.elapsed(), 0.551);
    // A pause between two firings counts the time played since the last one.
    clock.advanceMs(300);
    // Pausing banks 0.551 + 0.300 = 0.851 s without waiting for a tick; the two seconds that
    // follow are paused and add nothing.
    engine.pause();
    QCOMPARE(engine.elapsed(), 0.851);
    clock.advanceMs(2'000);
    engine.resume();
    // From 0.851 s it is 149 ms to the next half second, and 1 ms more puts the firing past it.
    QCOMPARE(engine.frameTimerIntervalMs(), 150);  // to 1.0 s of game time
  }

  // Leaving drops the word, the queue and the typed letters and stops the ticking, so no old state
  // shows before the next start.
  void leaveEmptiesTheBoard() {
    ManualClock clock;
    SteadySpeedRun engine(makeLevel("l", englishWords({"apple", "pear"})), clock);
    engine.start();
    engine.type("a");
    engine.leave();
    QCOMPARE(engine.state(), GameState::ready);
    QVERIFY(!engine.current());
    QVERIFY(engine.queue().isEmpty());
    QVERIFY(engine.input().isEmpty());
    QVERIFY(!engine.isTicking());
  }

  // An empty level still starts and runs its full time. Keys find no word to match, so they are
  // neither counted nor reported.
  void levelWithoutWords() {
    ManualClock clock;
    SpeedRunEngine engine(makeLevel("empty", {}), clock, 2u);
    engine.start();
    QVERIFY(!engine.current());
    QVERIFY(engine.upcoming().isEmpty());
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.type("a");
    engine.backspace();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(engine.wrongKeys(), 0);
    runFor(clock, engine, 61.0, 50);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    // With no keys pressed accuracy is defined as 100, which avoids dividing zero by zero.
    QCOMPARE(engine.makeRecord().accuracy, 100.0);
    QCOMPARE(engine.makeRecord().characters, 0);
  }
};

QTEST_GUILESS_MAIN(SpeedRunEngineTest)
#include "test_speed_run_engine.moc"
