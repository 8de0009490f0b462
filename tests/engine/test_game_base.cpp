/*
 * Checks the rules the games share: scoring, frame time, pauses, endings, error flashes, level
 * changes and the practice record. A small engine without a board opens the protected calls, so a
 * test can drive one rule at a time. Time flows from a ManualClock, which the test moves, through
 * tick() into the step installed by start(), and that step stores the dt it was given. Delayed
 * work, such as the end of a flash, is tried by moving the clock and calling runDueTasks(). Where
 * a test has a matching _data method, it runs once per row with a fresh clock and engine.
 */
#include <QSignalSpy>
#include <QtTest>

#include "engine/game_base.h"
#include "game_test_support.h"
#include "services/clock.h"

using namespace gametest;

namespace {

// The smallest game: no board, a step that records its dt. It lets the tests reach the
// shared machinery the real games build on.
class ProbeEngine final : public GameEngineBase {
 public:
  ProbeEngine(GameLevelPtr level, GameKind kind, Clock& clock)
      : GameEngineBase(std::move(level), kind, clock, 7u, nullptr) {}

  // Lives are read here, so a test must set startingLives before it calls start(). The closing
  // notification is the one change signal that a start gives, and
  // pauseAndResumeOnlyFromTheirStates counts on that.
  void start() override {
    prepareStart(startingLives);
    startTicker([this](double dt) {
      // Recording the dt lets a test see both the length of a frame and, from the size of the
      // list, whether a tick reached the game at all.
      steps.append(dt);
      notifyGame();
    });
    notifyGame();
  }
  void type(const QString&) override {}
  void backspace() override {}
  void leave() override {
    // The reset runs first and the state is written after it, so ready is what remains. setLevel()
    // comes through here when the level changes.
    prepareStart();
    _state = GameState::ready;
    ++leaves;
    notifyGame();
  }

  // Taking a life and ending the run are separate steps: the game itself must look at the lives
  // left and call gameOver().
  void loseLifeAndCheck(int count) {
    loseLife(count);
    if (_lives < 1)
      gameOver();
  }
  // type() is empty in this engine, so letters and correct keys have to be put in by hand.
  void setInput(const QString& text) { _input = text; }
  void countCorrect(int keys) { _correctKeys += keys; }

  using GameEngineBase::finish;
  using GameEngineBase::finishByTime;
  using GameEngineBase::flashError;
  using GameEngineBase::gameOver;
  using GameEngineBase::registerError;
  using GameEngineBase::registerHit;

  int startingLives = 3;
  // The list is not cleared by start(), so its size counts the steps over the whole life of the
  // engine.
  QList<double> steps;
  int leaves = 0;
};

// Two words, so two hits are what clearedAllWords() needs for this level.
GameLevelPtr wordsLevel(const QString& id = QStringLiteral("l1")) {
  return makeLevel(id, englishWords({QStringLiteral("apple"), QStringLiteral("pear")}));
}

}  // namespace

class GameBaseTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Test mode points the standard paths at separate test folders, which keeps the user's own
  // settings and data out of the run.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // English gives 10 points a letter, Chinese 12 a character with at least two characters counted.
  // The combo then adds 2 for each hit in the row, this one included: "apple" as the third hit
  // gives 5 * 10 + 3 * 2 = 56.
  void scoring_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isChinese");
    QTest::addColumn<int>("hitsBefore");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("gained");
    QTest::newRow("english five letters, third in a row") << "apple" << false << 2 << 50 << 56;
    QTest::newRow("english first word") << "cat" << false << 0 << 30 << 32;
    QTest::newRow("chinese one character counts as two") << "春" << true << 0 << 24 << 26;
    QTest::newRow("chinese four characters") << "春暖花开" << true << 0 << 48 << 50;
    // The first character takes two UTF-16 units, so the string has size 3. Counting units would
    // give 36 points, while the expected 24 counts two characters.
    QTest::newRow("chinese character outside the basic plane") << "𠀀字" << true << 1 << 24 << 28;
  }
  void scoring() {
    QFETCH(QString, text);
    QFETCH(bool, isChinese);
    QFETCH(int, hitsBefore);
    QFETCH(int, base);
    QFETCH(int, gained);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::speed, clock);
    engine.start();
    int before = 0;
    // These hits build the combo and also score: two of them bring 12 and 14, so the
    // third-in-a-row row starts from 26 and ends at 82.
    for (int i = 0; i < hitsBefore; ++i) before += engine.registerHit(10);
    QCOMPARE(GameEngineBase::basePoints(text, isChinese), base);
    QCOMPARE(engine.registerHit(GameEngineBase::basePoints(text, isChinese)), gained);
    QCOMPARE(engine.score(), before + gained);
    QCOMPARE(engine.hits(), hitsBefore + 1);
    QCOMPARE(engine.combo(), hitsBefore + 1);
  }

  // Three hits build a combo, then a wrong key and a lost life are compared: the key leaves combo
  // and letters alone, the life resets the combo but not the best one.
  void wrongKeyKeepsComboLostLifeBreaksIt() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::falling, clock);
    engine.start();
    engine.registerHit(10);
    engine.registerHit(10);
    engine.registerHit(10);
    engine.setInput(QStringLiteral("ap"));
    engine.registerError();
    QCOMPARE(engine.combo(), 3);
    QCOMPARE(engine.wrongKeys(), 1);
    QCOMPARE(engine.input(), QStringLiteral("ap"));
    // One of three lives goes, so the run is still on and a further hit can show the bonus
    // starting again at 2.
    engine.loseLifeAndCheck(1);
    QCOMPARE(engine.combo(), 0);
    QCOMPARE(engine.bestCombo(), 3);
    // The combo bonus starts over after the loss.
    QCOMPARE(engine.registerHit(10), 12);
  }

  // A step is held between 0 and 0.05 s. A long stall therefore cannot make the board jump, and a
  // clock that goes backwards cannot undo elapsed time.
  void frameTime_data() {
    QTest::addColumn<qint64>("gapMicros");
    QTest::addColumn<double>("dt");
    QTest::newRow("regular frame") << qint64{16'000} << 0.016;
    QTest::newRow("exactly the cap") << qint64{50'000} << 0.05;
    QTest::newRow("stall of 200 ms") << qint64{200'000} << 0.05;
    QTest::newRow("clock stepped back") << qint64{-30'000} << 0.0;
  }
  void frameTime() {
    QFETCH(qint64, gapMicros);
    QFETCH(double, dt);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::speed, clock);
    engine.start();
    // A regular frame comes first, so the gap under test is measured from a previous frame and not
    // from the start.
    frame(clock, engine, 16);
    const double before = engine.elapsed();
    clock.advanceMicros(gapMicros);
    engine.tick();
    QCOMPARE(engine.steps.size(), 2);
    QCOMPARE(engine.steps.last(), dt);
    // The game clock grows by the limited dt, not by the real gap: the 200 ms stall adds 0.05 s.
    QCOMPARE(engine.elapsed() - before, dt);
  }

  // Two frames of 16 ms around a pause of 5 s must add up to 0.032 s. If the first frame after
  // resume() were measured from before the pause, the cap would still let 0.05 s in and the sum
  // would be 0.066.
  void pausedTimeIsNeverCounted() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::mole, clock);
    engine.start();
    frame(clock, engine, 16);
    engine.pause();
    frame(clock, engine, 5000);
    QCOMPARE(engine.steps.size(), 1);
    engine.resume();
    frame(clock, engine, 16);
    QCOMPARE(engine.elapsed(), 0.032);
  }

  // Calls made in the wrong state change nothing and send no signal. The spy is set up before the
  // first of them, so a stray notification would show in the final count.
  void pauseAndResumeOnlyFromTheirStates() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::mole, clock);
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.pause();
    engine.resume();
    QCOMPARE(engine.state(), GameState::ready);
    engine.start();
    engine.resume();
    QCOMPARE(engine.state(), GameState::playing);
    engine.pause();
    engine.pause();
    QCOMPARE(engine.state(), GameState::paused);
    QCOMPARE(spy.count(), 2);  // start and the first pause
  }

  // The frames stay within the 50 ms cap, so game time follows the clock. At 33 ms, 1818 frames
  // make 59.994 s and the next one ends the run at 60.027 s; at 17 ms the run ends at 90.015 s.
  void timeLimit_data() {
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<int>("frameMs");
    QTest::addColumn<int>("limit");
    QTest::newRow("speed run, 50 ms frames land on 60 s") << GameKind::speed << 50 << 60;
    QTest::newRow("mole, 33 ms frames overshoot 60 s") << GameKind::mole << 33 << 60;
    QTest::newRow("tiles, 17 ms frames overshoot 90 s") << GameKind::tiles << 17 << 90;
  }
  void timeLimit() {
    QFETCH(GameKind, kind);
    QFETCH(int, frameMs);
    QFETCH(int, limit);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), kind, clock);
    engine.start();
    QCOMPARE(engine.remainingSeconds(), double(limit));
    int frames = 0;
    // The frame bound lets the test fail instead of hanging if the limit does not end the run.
    while (engine.state() == GameState::playing && frames < 100'000) {
      frame(clock, engine, frameMs);
      ++frames;
      // The overshoot of the last frame must not show up as negative time left.
      QVERIFY(engine.remainingSeconds() >= 0.0);
    }
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    QVERIFY(engine.finished());
    QVERIFY(!engine.isTicking());
    QVERIFY(engine.elapsed() >= limit);
    QVERIFY(engine.elapsed() - frameMs / 1000.0 < limit);  // the frame before was still in play
    QCOMPARE(engine.remainingSeconds(), 0.0);
    frame(clock, engine, frameMs);
    // The frame that ended the run was still stepped, and the one fired after it was not, so steps
    // and counted frames agree.
    QCOMPARE(engine.steps.size(), frames);
  }

  // For this kind, 0 seconds remaining means that there is no limit. It cannot be read as time
  // being up, since the run is still playing after 4000 frames of 50 ms.
  void fallingHasNoTimeLimit() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::falling, clock);
    engine.start();
    runFor(clock, engine, 200.0, 50);
    QCOMPARE(engine.state(), GameState::playing);
    QCOMPARE(engine.remainingSeconds(), 0.0);
    QCOMPARE(engine.elapsed(), 200.0);
  }

  // The flash itself notifies once and its reset once more. One millisecond separates the last
  // check with the flash on from the first with it off.
  void errorFlashLasts180ms() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::speed, clock);
    engine.start();
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.flashError();
    QVERIFY(engine.errorFlash());
    QCOMPARE(spy.count(), 1);
    clock.advanceMs(179);
    engine.runDueTasks();
    QVERIFY(engine.errorFlash());
    clock.advanceMs(1);
    engine.runDueTasks();
    QVERIFY(!engine.errorFlash());
    QCOMPARE(spy.count(), 2);
  }

  // Errors at 0 and 100 ms plan resets for 180 and 280 ms. At 200 and 279 ms the flash must still
  // be on, and at 280 ms it goes.
  void secondErrorExtendsTheFlash() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::speed, clock);
    engine.start();
    engine.registerError();
    clock.advanceMs(100);
    engine.registerError();
    clock.advanceMs(100);  // the first reset is due, but a newer error owns the flash
    engine.runDueTasks();
    QVERIFY(engine.errorFlash());
    clock.advanceMs(79);
    engine.runDueTasks();
    QVERIFY(engine.errorFlash());
    clock.advanceMs(1);
    engine.runDueTasks();
    QVERIFY(!engine.errorFlash());
    QCOMPARE(engine.wrongKeys(), 2);
  }

  // A reset belongs to the flash generation that planned it. Both a restart and a newer flash move
  // the generation on, so older resets find that they no longer apply.
  void staleFlashResetIsHarmless() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::speed, clock);
    engine.start();
    engine.flashError();
    const int generation = engine.flashGeneration();
    engine.start();  // a new run during the flash
    QVERIFY(!engine.errorFlash());
    QVERIFY(engine.flashGeneration() > generation);
    engine.flashError();
    clock.advanceMs(100);
    engine.flashError();
    // The resets of the flash before the restart and of the first one after it are both overdue by
    // now, but the latest flash has 80 ms left.
    clock.advanceMs(100);
    engine.runDueTasks();
    QVERIFY(engine.errorFlash());

    // After dispose() a pending reset, a tick and a new flash all stay silent. The spy is made
    // afterwards, so signals from dispose() itself are not judged.
    engine.dispose();
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    clock.advanceMs(500);
    engine.runDueTasks();
    engine.tick();
    engine.flashError();
    QCOMPARE(spy.count(), 0);
    QVERIFY(!engine.isTicking());
  }

  // Lives stop at zero: losing two with one left gives 0, not -1.
  void loseLife_data() {
    QTest::addColumn<int>("startingLives");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lives");
    QTest::addColumn<bool>("over");
    QTest::newRow("one of three") << 3 << 1 << 2 << false;
    QTest::newRow("last heart") << 1 << 1 << 0 << true;
    QTest::newRow("two with one left stops at zero") << 1 << 2 << 0 << true;
    QTest::newRow("three with five left") << 5 << 3 << 2 << false;
  }
  void loseLife() {
    QFETCH(int, startingLives);
    QFETCH(int, count);
    QFETCH(int, lives);
    QFETCH(bool, over);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::falling, clock);
    engine.startingLives = startingLives;
    engine.start();
    engine.registerHit(10);
    engine.setInput(QStringLiteral("pe"));
    engine.loseLifeAndCheck(count);
    QCOMPARE(engine.lives(), lives);
    QCOMPARE(engine.combo(), 0);
    QVERIFY(engine.errorFlash());
    QCOMPARE(engine.state(), over ? GameState::over : GameState::playing);
    QCOMPARE(engine.finished(), over);
    QVERIFY(!engine.timedOut());
    QCOMPARE(engine.isTicking(), !over);
    // The typed "pe" survives a lost life while the run goes on and is dropped when the run ends.
    QCOMPARE(engine.input().isEmpty(), over);
    QVERIFY(!engine.clearedAllWords());
  }

  // The number picks the call that ends the run: 0 is finish(), 1 finishByTime() and 2 gameOver().
  void endings_data() {
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("timedOut");
    QTest::newRow("finish") << 0 << false;
    QTest::newRow("finish by time") << 1 << true;
    QTest::newRow("game over") << 2 << false;
  }
  void endings() {
    QFETCH(int, ending);
    QFETCH(bool, timedOut);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::mole, clock);
    engine.start();
    engine.setInput(QStringLiteral("ap"));
    // The spy starts after the setup, so exactly one notification has to come from the ending
    // itself.
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    if (ending == 0)
      engine.finish();
    else if (ending == 1)
      engine.finishByTime();
    else
      engine.gameOver();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.finished());
    QCOMPARE(engine.timedOut(), timedOut);
    QVERIFY(engine.input().isEmpty());
    QVERIFY(!engine.isTicking());
  }

  // Three things are needed together: a finished run, as many hits as the level has words, and no
  // timeout. The runs share one engine, so start() must also bring the hits back to zero.
  void clearedAllWords() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::falling, clock);
    engine.start();
    engine.registerHit(10);
    engine.finish();
    QVERIFY(!engine.clearedAllWords());
    engine.start();
    engine.registerHit(10);
    engine.registerHit(10);
    QVERIFY(!engine.clearedAllWords());  // not finished yet
    engine.finish();
    QVERIFY(engine.clearedAllWords());
    engine.start();
    engine.registerHit(10);
    engine.registerHit(10);
    engine.finishByTime();
    QVERIFY(!engine.clearedAllWords());
  }

  // Values are held to the range 0.5 to 1.6. The three named speeds lie inside it and must come
  // through unchanged.
  void speedMultiplier_data() {
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("stored");
    QTest::newRow("above the range") << 2.0 << 1.6;
    QTest::newRow("below the range") << 0.3 << 0.5;
    QTest::newRow("relaxed") << multiplier(GameSpeed::relaxed) << 0.72;
    QTest::newRow("standard") << multiplier(GameSpeed::standard) << 1.0;
    QTest::newRow("fast") << multiplier(GameSpeed::fast) << 1.36;
  }
  void speedMultiplier() {
    QFETCH(double, given);
    QFETCH(double, stored);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(), GameKind::falling, clock);
    QCOMPARE(engine.speedMultiplier(), 1.0);
    engine.setSpeedMultiplier(given);
    QCOMPARE(engine.speedMultiplier(), stored);
  }

  // Levels are told apart by id alone. The same id with other words is ignored and the running
  // game keeps its two words, while a new id makes the engine leave the run before it shows the
  // level.
  void setLevel() {
    ManualClock clock;
    ProbeEngine engine(wordsLevel(QStringLiteral("l1")), GameKind::speed, clock);
    engine.start();
    engine.registerHit(10);
    QSignalSpy spy(&engine, &GameEngineBase::changed);

    engine.setLevel(makeLevel(QStringLiteral("l1"), englishWords({QStringLiteral("other")})));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(engine.state(), GameState::playing);
    QCOMPARE(engine.hits(), 1);
    QCOMPARE(engine.level().words.size(), 2);

    engine.setLevel(makeLevel(QStringLiteral("l2"), englishWords({QStringLiteral("other")})));
    QCOMPARE(engine.leaves, 1);
    QCOMPARE(engine.state(), GameState::ready);
    QCOMPARE(engine.hits(), 0);
    QCOMPARE(engine.level().id, QStringLiteral("l2"));
    // At least one signal is asked for, because leaving and changing the level may each notify.
    QVERIFY(spy.count() >= 1);

    engine.setLevel(nullptr);  // reads as an empty level
    QCOMPARE(engine.level().words.size(), 0);
    QCOMPARE(engine.leaves, 2);
  }

  // Only a single ASCII letter counts, folded to lower case.
  void letterFor_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("letter");
    QTest::newRow("lower case") << "a"
                                << "a";
    QTest::newRow("upper case") << "Q"
                                << "q";
    QTest::newRow("digit") << "7"
                           << "";
    QTest::newRow("space") << " "
                           << "";
    QTest::newRow("punctuation") << ";"
                                 << "";
    QTest::newRow("accented letter") << "é"
                                     << "";
    // The lower case of U+212A is a plain "k", so a check made after folding would let this sign
    // through. The ASCII test has to look at the character as it was typed.
    QTest::newRow("kelvin sign") << "\u212A"
                                 << "";
    QTest::newRow("chinese") << "你"
                             << "";
    QTest::newRow("two letters") << "ab"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void letterFor() {
    QFETCH(QString, character);
    QFETCH(QString, letter);
    const std::optional<QChar> got = GameEngineBase::letterFor(character);
    QCOMPARE(got ? QString(*got) : QString(), letter);
  }

  // A duration below one second is raised to 1, and a run without keys has 100 percent accuracy.
  // In the second row, 3 words in half a minute give 6 a minute, and 9 of 10 keys give 90 percent.
  void record_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("accuracy");
    QTest::newRow("no keystroke, short run") << 0.4 << 0 << 0 << 0 << 1.0 << 0.0 << 100.0;
    QTest::newRow("half a minute") << 30.0 << 3 << 9 << 1 << 30.0 << 6.0 << 90.0;
  }
  void record() {
    QFETCH(double, seconds);
    QFETCH(int, hits);
    QFETCH(int, correct);
    QFETCH(int, wrong);
    QFETCH(double, duration);
    QFETCH(double, speed);
    QFETCH(double, accuracy);
    ManualClock clock;
    ProbeEngine engine(wordsLevel(QStringLiteral("zh-3a-1")), GameKind::tiles, clock);
    engine.start();
    // Both rows stay below the 90 s limit of tiles, so finish() is what ends the run.
    runFor(clock, engine, seconds, 50);
    for (int i = 0; i < hits; ++i) engine.registerHit(10);
    // Hits do not add correct keys by themselves, so the keys behind the accuracy are counted
    // separately.
    engine.countCorrect(correct);
    for (int i = 0; i < wrong; ++i) engine.registerError();
    engine.finish();

    const PracticeRecord record = engine.makeRecord();
    // The clock has not moved since the end of the run, so the id and the date can both be
    // compared with its current microseconds.
    QCOMPARE(record.id.toString(), QString::number(clock.nowMicros()));
    QCOMPARE(record.date, clock.nowMicros());
    QCOMPARE(record.mode, PracticeMode::game);
    QCOMPARE(record.lessonID, QStringLiteral("game-tiles-zh-3a-1"));
    QCOMPARE(record.lessonTitle, QStringLiteral("词块消消乐 · 三年级上册 · 第一关"));
    QCOMPARE(record.duration, duration);
    QCOMPARE(record.speed, speed);
    QCOMPARE(record.accuracy, accuracy);
    // Characters holds the words hit, here 3, and not the 9 correct keys.
    QCOMPARE(record.characters, qint64{hits});
    QCOMPARE(record.errors, qint64{wrong});
    QCOMPARE(record.score, std::optional<qint64>(engine.score()));
  }
};

QTEST_GUILESS_MAIN(GameBaseTest)
#include "test_game_base.moc"
