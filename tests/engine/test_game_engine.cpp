/*
 * Plays the falling-word game through its public calls and checks spawning, aiming, falling,
 * lives, stages and endings. Typed letters form an input that picks a target on the board;
 * completing it scores and leaves a burst, while frames move the words, bring new ones from the
 * queue and take a life for a word that passes the line. Most tests fix the random draws, so words
 * keep the level's order and differ in speed only through the multiplier. That multiplier must be
 * set before the spawn it is meant for, because a word keeps the speed it got then.
 */
#include <QSignalSpy>
#include <QtTest>

#include "engine/game_engine.h"
#include "game_test_support.h"
#include "services/clock.h"

using namespace gametest;

namespace {

using SteadyFalling = Steady<GameEngine>;

// Speed of a word under the steady random source, before level scale and multiplier.
constexpr double kSteadySpeed = 0.045 + 0.9999 * 0.023;

// The result points into the list of falling words, so use it before the next key or frame changes
// the board. Tests that need a word for longer keep its id or a copy.
const FallingWord* wordWithText(const GameEngine& engine, const QString& text) {
  for (const FallingWord& word : engine.fallingWords()) {
    if (word.text == text)
      return &word;
  }
  return nullptr;
}

// The word the player should aim at: the lowest, the first spawned on a tie.
const FallingWord* lowestWord(const GameEngine& engine) {
  const FallingWord* lowest = nullptr;
  for (const FallingWord& word : engine.fallingWords()) {
    // The strict comparison keeps the earlier entry at equal height, and the list is in spawn
    // order.
    if (!lowest || word.y > lowest->y)
      lowest = &word;
  }
  return lowest;
}

// The word's own speed already holds the level scale and the multiplier of its spawn. The stage
// factor is applied while it moves, so it has to be multiplied in here.
double secondsToLine(const GameEngine& engine, const FallingWord& word) {
  return (GameEngine::kMissY - word.y) / (word.speed * engine.stageSpeedFactor());
}

// Starts a run in which the first two words fall slowly and the third, spawned faster,
// overtakes the second: the third word ends up the lowest though it came last.
void startWithOvertaking(ManualClock& clock, GameEngine& engine) {
  // With a level scale of 1 the slow pair falls at about 0.034 a second and the third word at
  // about 0.109. The third spawns after 1.125 s, when the pair is 0.038 ahead, and catches up some
  // 0.51 s later.
  engine.setSpeedMultiplier(0.5);
  engine.start();
  engine.setSpeedMultiplier(1.6);
  while (engine.fallingWords().size() < 3) frame(clock, engine);
  // Back to slow, which also lengthens the spawn interval to 3.6 s, so a fourth word does not join
  // before the third has overtaken.
  engine.setSpeedMultiplier(0.5);
  while (engine.fallingWords().at(2).y <= engine.fallingWords().at(0).y) frame(clock, engine);
}

// Clears the lowest word on the board, or lets time pass while the board is empty.
void playUntilHits(ManualClock& clock, GameEngine& engine, int hits) {
  int guard = 0;
  // Typing does not move the clock, so words are cleared the moment they appear and time passes
  // only in the wait for the next spawn. The guard ends the loop if the hits are not reached.
  while (engine.hits() < hits && engine.state() == GameState::playing && ++guard < 100'000) {
    if (const FallingWord* word = lowestWord(engine))
      typeText(engine, word->pinyin);
    else
      frame(clock, engine);
  }
}

}  // namespace

class GameEngineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Chinese words get a narrower band, 0.22 to 0.78 of the width against 0.16 to 0.84.
  void startSpawnsTwoWordsInTheirBand_data() {
    QTest::addColumn<GameScript>("script");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("english") << GameScript::english << 0.16 << 0.84;
    QTest::newRow("chinese") << GameScript::chinese << 0.22 << 0.78;
  }
  void startSpawnsTwoWordsInTheirBand() {
    QFETCH(GameScript, script);
    QFETCH(double, low);
    QFETCH(double, high);
    // The real random source is used here, so several seeds are tried to catch a draw outside its
    // range.
    for (quint32 seed = 1; seed <= 20; ++seed) {
      ManualClock clock;
      GameEngine engine(makeLevel("l", generatedWords(6), script), clock, seed);
      engine.start();
      QCOMPARE(engine.state(), GameState::playing);
      QCOMPARE(engine.lives(), 3);
      QCOMPARE(engine.fallingWords().size(), 2);
      // Six words, of which two are already on the board.
      QCOMPARE(engine.queue().size(), 4);
      for (const FallingWord& word : engine.fallingWords()) {
        QCOMPARE(word.y, GameEngine::kSpawnY);
        QVERIFY(word.x >= low && word.x <= high);
        // The range is 0.045 plus up to 0.023, with level scale and multiplier both 1.
        QVERIFY(word.speed >= 0.045 && word.speed <= 0.068);
        QVERIFY(word.seed >= 0.0 && word.seed <= 1.0);
      }
    }
  }

  // The base of 1.8 s is divided by the speed multiplier: 1.8 / 0.72 = 2.5. The dense level would
  // fall below the shortest allowed interval and is held at 0.55 s.
  void spawnInterval_data() {
    QTest::addColumn<double>("spawnScale");
    QTest::addColumn<double>("multiplier");
    QTest::addColumn<double>("interval");
    QTest::newRow("neutral level, standard speed") << 1.0 << 1.0 << 1.8;
    QTest::newRow("relaxed speed") << 1.0 << 0.72 << 2.5;
    QTest::newRow("fast speed") << 1.0 << 1.36 << 1.8 / 1.36;
    QTest::newRow("dense level, floor") << 0.2 << 1.0 << 0.55;
  }
  void spawnInterval() {
    QFETCH(double, spawnScale);
    QFETCH(double, multiplier);
    QFETCH(double, interval);
    ManualClock clock;
    // The speed scale of 0.1 keeps the first two words far from the line during the wait for the
    // third.
    GameEngine engine(makeLevel("l", generatedWords(10), GameScript::english, 0.1, spawnScale),
                      clock, 3u);
    engine.setSpeedMultiplier(multiplier);
    engine.start();
    QCOMPARE(engine.spawnInterval(), interval);
    while (engine.fallingWords().size() < 3) frame(clock, engine, 5);
    // The third word may come up to two 5 ms frames after the interval, but not before it.
    QVERIFY2(engine.elapsed() > interval - 1e-9 && engine.elapsed() < interval + 0.0101,
             qPrintable(QString::number(engine.elapsed())));
    // The spawn clock restarts from exactly zero and does not carry the overshoot of the last
    // frame into the next interval.
    QCOMPARE(engine.spawnClock(), 0.0);
  }

  // A change of speed leaves the falling words as they are but applies at once to the wait already
  // running: after about 1 s the interval drops from 1.8 to 1.32 s.
  void speedChangeAffectsOnlyLaterWords() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", generatedWords(10)), clock);
    engine.start();
    runFor(clock, engine, 1.0);
    const double earlySpeed = engine.fallingWords().at(0).speed;
    engine.setSpeedMultiplier(1.36);
    while (engine.fallingWords().size() < 3) frame(clock, engine, 5);
    QVERIFY(engine.elapsed() < 1.8 / 1.36 + 0.0101);
    QCOMPARE(engine.fallingWords().at(0).speed, earlySpeed);
    QCOMPARE(engine.fallingWords().at(1).speed, earlySpeed);
    QCOMPARE(engine.fallingWords().at(2).speed, earlySpeed * 1.36);
  }

  // The aim is worked out anew from the whole input after each letter, first by height and then by
  // spawn order.
  void lowestWordIsTheTarget() {
    ManualClock clock;
    // The fourth word stays in the queue, so clearing words from the board does not end the run.
    SteadyFalling engine(makeLevel("l", englishWords({"bat", "bar", "bag", "xyz"})), clock);
    startWithOvertaking(clock, engine);
    // Ids are kept because both words are cleared or moved in the list later on.
    const int bag = wordWithText(engine, "bag")->id;
    const int bat = wordWithText(engine, "bat")->id;
    typeText(engine, "ba");
    QCOMPARE(engine.activeID(), std::optional<int>(bag));  // came last, fell furthest
    QCOMPARE(engine.activeWord()->text, QStringLiteral("bag"));
    engine.type("g");
    QVERIFY(!wordWithText(engine, "bag"));
    QVERIFY(engine.input().isEmpty());
    QVERIFY(!engine.activeID());

    typeText(engine, "ba");
    QCOMPARE(engine.activeID(), std::optional<int>(bat));  // same height: first spawned
    engine.type("r");                                      // the aim follows the letters
    QVERIFY(!wordWithText(engine, "bar"));
    QVERIFY(wordWithText(engine, "bat"));
    QCOMPARE(engine.hits(), 2);
    // Changing the aim from "bat" to "bar" costs nothing: both cleared words count three correct
    // keys and no wrong one.
    QCOMPARE(engine.correctKeys(), 6);
    QCOMPARE(engine.wrongKeys(), 0);
  }

  // The third word ends up lowest after the overtaking, so its place in the list decides which
  // case a row tests.
  void pinyinThatPrefixesAnother_data() {
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("shorterIsLower");
    QTest::newRow("shorter word lower") << QStringList{"mm", "ant", "an"} << true;
    QTest::newRow("longer word lower") << QStringList{"mm", "an", "ant"} << false;
  }
  void pinyinThatPrefixesAnother() {
    QFETCH(QStringList, words);
    QFETCH(bool, shorterIsLower);
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords(words)), clock);
    startWithOvertaking(clock, engine);
    typeText(engine, "an");
    // A word is cleared as soon as the input equals the target. With "an" as the target it goes at
    // once and "ant" stays; with "ant" as the target, "an" is just its beginning and the shorter
    // word has to wait.
    if (shorterIsLower) {
      QVERIFY(!wordWithText(engine, "an"));
      QVERIFY(wordWithText(engine, "ant"));
      QCOMPARE(engine.hits(), 1);
    } else {
      QVERIFY(wordWithText(engine, "an"));
      QCOMPARE(engine.activeWord()->text, QStringLiteral("ant"));
      QCOMPARE(engine.hits(), 0);
      engine.type("t");
      QVERIFY(!wordWithText(engine, "ant"));
      typeText(engine, "an");
      QVERIFY(!wordWithText(engine, "an"));
      QCOMPARE(engine.hits(), 2);
    }
  }

  // Two words share the pinyin "shi", so height alone decides which one goes.
  void samePinyinClearsTheLowerWord() {
    ManualClock clock;
    SteadyFalling engine(
        makeLevel("l", {chinese("猫", "mao"), chinese("是", "shi"), chinese("十", "shi")},
                  GameScript::chinese),
        clock);
    startWithOvertaking(clock, engine);
    typeText(engine, "shi");
    QVERIFY(!wordWithText(engine, "十"));
    QVERIFY(wordWithText(engine, "是"));
    // A single character counts as two at 12 points each, and the first hit in a row adds 2. The
    // burst carries the same total, bonus included.
    QCOMPARE(engine.score(), 24 + 2);
    QCOMPARE(engine.bursts().size(), 1);
    QCOMPARE(engine.bursts().at(0).points, 26);
  }

  void wrongAndIgnoredKeys() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords({"apple", "berry", "cherry"})), clock);
    engine.start();
    // A digit, a space and an accented letter are dropped before they reach the game: no signal,
    // and below they are missing from the wrong keys too.
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.type("1");
    engine.type(" ");
    engine.type("é");
    QCOMPARE(spy.count(), 0);
    // Capitals are folded, so Shift or Caps Lock does not turn a right letter into a wrong one.
    engine.type("A");
    QCOMPARE(engine.input(), QStringLiteral("a"));
    engine.type("c");  // only "cherry" fits, and it is still in the queue
    QCOMPARE(engine.wrongKeys(), 1);
    QCOMPARE(engine.input(), QStringLiteral("a"));
    QVERIFY(engine.errorFlash());
    QCOMPARE(engine.correctKeys(), 1);
  }

  // All three words start with "c", and "cef" is the lowest. The "a" moves the aim to "cab", and
  // taking it back must return the aim to "cef", not leave it on the word aimed at last.
  void backspaceRetargets() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords({"cab", "cdx", "cef"})), clock);
    startWithOvertaking(clock, engine);
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.type("c");
    QCOMPARE(engine.activeWord()->text, QStringLiteral("cef"));
    engine.type("a");
    QCOMPARE(engine.activeWord()->text, QStringLiteral("cab"));
    engine.backspace();
    QCOMPARE(engine.input(), QStringLiteral("c"));
    QCOMPARE(engine.activeWord()->text, QStringLiteral("cef"));
    engine.backspace();
    QVERIFY(!engine.activeID());
    const int notifications = spy.count();
    // With no letters left, backspace is silent.
    engine.backspace();
    QCOMPARE(spy.count(), notifications);
    // Backspace does not take back keys that were counted: "c" and "a" remain two correct ones.
    QCOMPARE(engine.correctKeys(), 2);
    QCOMPARE(engine.wrongKeys(), 0);
  }

  // A typed letter belongs to its target. When "berry" passes the line the "b" must go with it, or
  // the next word would be typed onto a leftover letter.
  void targetPassingTheLineDropsTheLetters() {
    ManualClock clock;
    // A speed scale of 10 brings the words down in about 1.6 s.
    SteadyFalling engine(makeLevel("l", englishWords({"apple", "berry", "cherry", "damson"}),
                                   GameScript::english, 10.0, 10.0),
                         clock);
    engine.start();
    typeText(engine, "apple");
    engine.type("b");
    QCOMPARE(engine.activeWord()->text, QStringLiteral("berry"));
    QCOMPARE(engine.combo(), 1);
    while (wordWithText(engine, "berry")) frame(clock, engine);
    QVERIFY(engine.input().isEmpty());
    QVERIFY(!engine.activeID());
    QCOMPARE(engine.lives(), 2);
    QCOMPARE(engine.combo(), 0);
    QVERIFY(engine.errorFlash());
    QCOMPARE(engine.state(), GameState::playing);
  }

  // Three words reach the line in one frame with two lives left. The lives must stop at 0 and the
  // run must end before that same frame can spawn another word.
  void threeWordsPassWithTwoHearts() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", generatedWords(10), GameScript::english, 10.0, 0.5), clock);
    // Two slow words, then a fast one that falls through first: two hearts left.
    engine.setSpeedMultiplier(0.5);
    engine.start();
    // Raising the speed after the start makes just the next spawn fast. It passes the slow pair,
    // reaches the line alone and takes the first life.
    engine.setSpeedMultiplier(1.6);
    while (engine.fallingWords().size() < 3) frame(clock, engine);
    engine.setSpeedMultiplier(0.5);
    // A second fast word, launched so that it reaches the line with the slow pair.
    const double travel = 1.09 / (kSteadySpeed * 10.0 * 1.6);
    // Index 0 stays one of the slow pair, because words are kept in spawn order and the fast one
    // came after them.
    auto pairLeft = [&] { return secondsToLine(engine, engine.fallingWords().at(0)); };
    while (pairLeft() - travel > 0.016) frame(clock, engine);
    // The higher multiplier shortens the interval below the time already waited, so the next frame
    // spawns. That frame is cut to the microsecond where the pair has exactly the fast word's
    // travel time left.
    engine.setSpeedMultiplier(1.6);
    frameMicros(clock, engine, qint64((pairLeft() - travel) * 1e6));
    engine.setSpeedMultiplier(0.5);
    QCOMPARE(engine.lives(), 2);
    // The slow pair and one new fast word: this shows that no unplanned spawn came between.
    QCOMPARE(engine.fallingWords().size(), 3);
    const qsizetype queued = engine.queue().size();

    double first = 1.0;
    double last = 0.0;
    // Finds the first and the last arrival of the three, so the loop can stop within one frame of
    // the first.
    auto measure = [&] {
      first = 1.0;
      last = 0.0;
      for (const FallingWord& word : engine.fallingWords()) {
        first = std::min(first, secondsToLine(engine, word));
        last = std::max(last, secondsToLine(engine, word));
      }
    };
    for (measure(); first > 0.016; measure()) frame(clock, engine);
    // Frames are capped at 50 ms, so the last word must be closer than that for a single frame to
    // bring all three over the line.
    QVERIFY(last < 0.049);
    engine.setSpeedMultiplier(1.6);  // a spawn is due: the frame must not reach it
    QVERIFY(engine.spawnClock() >= engine.spawnInterval());
    // Half a millisecond extra keeps rounding from leaving the last word just short of the line.
    frameMicros(clock, engine, qint64(last * 1e6) + 500);

    QCOMPARE(engine.lives(), 0);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.finished());
    QVERIFY(!engine.timedOut());
    QVERIFY(engine.fallingWords().isEmpty());
    // An unchanged queue proves that the due spawn did not happen once the run was over.
    QCOMPARE(engine.queue().size(), queued);
  }

  // Each 15th hit gives one life, up to five: 3 lives become 4 at 15 hits and 5 at 30, and the
  // 45th hit adds nothing.
  void heartsComeBackEveryFifteenWords_data() {
    QTest::addColumn<bool>("loseOneFirst");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("lives");
    QTest::newRow("14th word, three hearts") << false << 14 << 3;
    QTest::newRow("15th word, two hearts") << true << 15 << 3;
    QTest::newRow("15th word, three hearts") << false << 15 << 4;
    QTest::newRow("30th word") << false << 30 << 5;
    QTest::newRow("45th word with five hearts") << false << 45 << 5;
  }
  void heartsComeBackEveryFifteenWords() {
    QFETCH(bool, loseOneFirst);
    QFETCH(int, hits);
    QFETCH(int, lives);
    ManualClock clock;
    // Eighty words are more than the 45 hits of the longest row, so the run does not end for want
    // of words.
    SteadyFalling engine(makeLevel("l", generatedWords(80), GameScript::english, 1.0, 0.3), clock);
    if (loseOneFirst) {
      engine.setSpeedMultiplier(1.6);
      engine.start();
      engine.setSpeedMultiplier(0.5);  // what follows falls slowly
      // Clearing one of the two fast words leaves a single one to fall, so exactly one life is
      // lost.
      typeText(engine, engine.fallingWords().at(0).pinyin);
      while (engine.lives() == 3) frame(clock, engine);
      QCOMPARE(engine.lives(), 2);
    } else {
      engine.start();
    }
    playUntilHits(clock, engine, hits);
    QCOMPARE(engine.hits(), hits);
    QCOMPARE(engine.lives(), lives);
  }

  // The stage rises to 9 with the 54th hit and stays there; at 66 hits the speed factor is still
  // 2.08 and the interval still 0.72 s.
  void stageIsCappedAtNine() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", generatedWords(90)), clock);
    engine.start();
    playUntilHits(clock, engine, 53);
    QCOMPARE(engine.stage(), 8);
    playUntilHits(clock, engine, 54);
    QCOMPARE(engine.stage(), 9);
    QCOMPARE(engine.stageSpeedFactor(), 2.08);
    playUntilHits(clock, engine, 66);
    QCOMPARE(engine.stage(), 9);
    QCOMPARE(engine.stageSpeedFactor(), 2.08);
    QCOMPARE(engine.spawnInterval(), 0.72);

    // The board moves at the capped factor.
    while (engine.fallingWords().isEmpty()) frame(clock, engine, 5);
    // The height is copied before the frame. In 50 ms the word falls 0.068 * 2.08 * 0.05, about
    // 0.0071.
    const double y = engine.fallingWords().at(0).y;
    frame(clock, engine, 50);
    QCOMPARE(engine.fallingWords().at(0).y - y, kSteadySpeed * 2.08 * 0.05);
  }

  // Both runs end in the same way, but a word that fell through leaves two hits for three words,
  // so the level does not count as cleared.
  void runEndsWhenNoWordIsLeft_data() {
    QTest::addColumn<bool>("letOneFall");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("every word cleared") << false << true;
    QTest::newRow("one word fell through") << true << false;
  }
  void runEndsWhenNoWordIsLeft() {
    QFETCH(bool, letOneFall);
    QFETCH(bool, cleared);
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords({"apple", "berry", "cherry"})), clock);
    engine.start();
    typeText(engine, "apple");
    // "berry" needs about 16 s to fall. "cherry" spawned 1.8 s after it and is therefore still on
    // the board when "berry" is gone.
    if (letOneFall)
      while (wordWithText(engine, "berry")) frame(clock, engine);
    else
      typeText(engine, "berry");
    while (!wordWithText(engine, "cherry")) frame(clock, engine);
    // An empty queue does not end the run while a word is still falling. Typing the last one does
    // so at once, without another frame.
    QCOMPARE(engine.state(), GameState::playing);
    typeText(engine, "cherry");
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.finished());
    QCOMPARE(engine.clearedAllWords(), cleared);
    QVERIFY(!engine.isTicking());
  }

  void burstsVanishAfter700ms() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords({"apple", "berry", "cherry"})), clock);
    engine.start();
    runFor(clock, engine, 0.5);
    // Taken as a copy, because typing the word removes it from the board before the burst is
    // compared with it.
    const FallingWord apple = *wordWithText(engine, "apple");
    typeText(engine, "apple");
    QCOMPARE(engine.bursts().size(), 1);
    const WordBurst burst = engine.bursts().at(0);
    QCOMPARE(burst.x, apple.x);
    QCOMPARE(burst.y, apple.y);
    QCOMPARE(burst.seed, apple.seed);
    // Five letters at 10 points and 2 for the first hit in a row.
    QCOMPARE(burst.points, 52);
    QVERIFY(burst.id != apple.id);
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    clock.advanceMs(699);
    engine.runDueTasks();
    QCOMPARE(engine.bursts().size(), 1);
    clock.advanceMs(1);
    engine.runDueTasks();
    QVERIFY(engine.bursts().isEmpty());
    QCOMPARE(spy.count(), 1);

    // A burst of an abandoned run goes with its board; its timer finds nothing.
    typeText(engine, "berry");
    engine.start();
    QVERIFY(engine.bursts().isEmpty());
    // Drops the signals of typing and restarting, so the count that follows belongs to the old
    // burst's timer alone.
    spy.clear();
    clock.advanceMs(700);
    engine.runDueTasks();
    QCOMPARE(spy.count(), 0);
  }

  void leaveEmptiesTheBoard() {
    ManualClock clock;
    SteadyFalling engine(makeLevel("l", englishWords({"apple", "berry", "cherry"})), clock);
    engine.start();
    engine.type("a");
    typeText(engine, "berry");
    engine.leave();
    QCOMPARE(engine.state(), GameState::ready);
    QVERIFY(engine.fallingWords().isEmpty());
    QVERIFY(engine.bursts().isEmpty());
    QVERIFY(engine.queue().isEmpty());
    QVERIFY(!engine.activeID());
    QVERIFY(engine.input().isEmpty());
    QCOMPARE(engine.hits(), 0);
    QVERIFY(!engine.isTicking());
    // Outside a run keys are ignored. The count was also reset by leaving, since the first "a" had
    // been a correct key.
    engine.type("a");
    QCOMPARE(engine.correctKeys(), 0);
  }

  // Nothing can spawn, so the first frame ends the run. Zero hits for zero words count as cleared,
  // and the record must still hold sensible figures with no keys and no hits.
  void levelWithoutWords() {
    ManualClock clock;
    GameEngine engine(makeLevel("empty", {}), clock, 5u);
    engine.start();
    QVERIFY(engine.fallingWords().isEmpty());
    engine.backspace();
    frame(clock, engine);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.clearedAllWords());
    const PracticeRecord record = engine.makeRecord();
    QCOMPARE(record.accuracy, 100.0);
    QCOMPARE(record.speed, 0.0);
  }
};

QTEST_GUILESS_MAIN(GameEngineTest)
#include "test_game_engine.moc"
