/*
 * Drives the tile game through its public calls and checks how screens are dealt, cleared and
 * timed. A level's words go into an engine, start() deals the first screen, typed letters remove
 * tiles, and removing the last one deals the next screen. Time comes from a ManualClock that the
 * tests move by hand. Tests that depend on which word sits in which slot use SteadyTiles; the
 * others pass a seed and check what must hold for whatever order it gives.
 */
#include <QSignalSpy>
#include <QtTest>

#include "engine/tile_engine.h"
#include "game_test_support.h"
#include "services/clock.h"

using namespace gametest;

namespace {

using SteadyTiles = Steady<TileEngine>;

QStringList screenTexts(const TileEngine& engine) {
  QStringList texts;
  for (const WordTile& tile : engine.tiles()) texts.append(tile.word.text);
  return texts;
}

// A tile keeps its slot when others go, so a gap in this list is an emptied cell.
QList<int> slotsOf(const TileEngine& engine) {
  QList<int> list;
  for (const WordTile& tile : engine.tiles()) list.append(tile.slot);
  return list;
}

// Clears the tiles of the current screen from the last slot to the first.
void clearScreen(TileEngine& engine) {
  while (engine.remainingOnScreen() > 0 && engine.state() == GameState::playing) {
    const int before = engine.screenIndex();
    typeText(engine, engine.tiles().last().word.pinyin);
    // The next screen is dealt as soon as the last tile goes, so the remaining count jumps from 1
    // to a full screen instead of stopping at 0. Without this return the loop would go on to clear
    // the new screen too.
    if (engine.screenIndex() != before)
      return;
  }
}

QList<GameWord> repeated(const QStringList& texts, int times) {
  QList<GameWord> words;
  for (int i = 0; i < times; ++i) words += englishWords(texts);
  return words;
}

}  // namespace

class TileEngineTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void screenSize_data() {
    QTest::addColumn<QList<GameWord>>("words");
    QTest::addColumn<int>("size");
    // The size is the number of different texts, capped at 12: thirty generated words fill 12
    // slots, while twenty words made from five texts fill 5.
    QTest::newRow("thirty words") << generatedWords(30) << 12;
    QTest::newRow("eight different words") << generatedWords(8) << 8;
    QTest::newRow("twenty words, five texts") << repeated({"ab", "cd", "ef", "gh", "ij"}, 4) << 5;
    QTest::newRow("three words, two texts") << englishWords({"ab", "cd", "ab"}) << 2;
    QTest::newRow("no words") << QList<GameWord>{} << 0;
  }
  void screenSize() {
    QFETCH(QList<GameWord>, words);
    QFETCH(int, size);
    ManualClock clock;
    TileEngine engine(makeLevel("l", words), clock, 6u);
    QCOMPARE(engine.screenSize(), size);
    engine.start();
    QCOMPARE(engine.remainingOnScreen(), size);
    QCOMPARE(engine.screenIndex(), 1);

    TileEngine other(makeLevel("other", generatedWords(3)), clock, 6u);
    int heard = -1;  // what a board rebuilt on the last notification would show
    QObject::connect(&other, &GameEngineBase::changed, &other, [&] { heard = other.screenSize(); });
    // The new size must be in place before the last changed signal, or a listener would lay out
    // the board for the old three words.
    other.setLevel(makeLevel("l", words));
    QCOMPARE(other.screenSize(), size);
    QCOMPARE(heard, size);
  }

  void screensShowDifferentTextsFirst_data() {
    QTest::addColumn<QList<GameWord>>("words");
    QTest::newRow("five different words") << englishWords({"ab", "cd", "ef", "gh", "ij"});
    QTest::newRow("twenty words, six texts")
        << repeated({"ab", "cd", "ef", "gh", "ij", "kl"}, 3) + englishWords({"ab", "cd"});
    QTest::newRow("three words, two texts") << englishWords({"ab", "cd", "ab"});
    QTest::newRow("forty words") << generatedWords(40);
  }
  void screensShowDifferentTextsFirst() {
    QFETCH(QList<GameWord>, words);
    for (quint32 seed = 1; seed <= 8; ++seed) {
      ManualClock clock;
      TileEngine engine(makeLevel("l", words), clock, seed);
      engine.start();
      // Six screens use up the word list in each row. Twenty words on screens of 6 leave 2 over
      // after three screens, so the fourth has to be filled up from a new round without repeating
      // a text.
      for (int screen = 1; screen <= 6; ++screen) {
        QCOMPARE(engine.screenIndex(), screen);
        const QStringList texts = screenTexts(engine);
        QCOMPARE(texts.size(), engine.screenSize());
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), texts.size());
        QList<int> expectedSlots;
        for (int slot = 0; slot < engine.screenSize(); ++slot) expectedSlots.append(slot);
        QCOMPARE(slotsOf(engine), expectedSlots);
        clearScreen(engine);
      }
    }
  }

  void clearedTilesLeaveTheirCellsEmpty() {
    ManualClock clock;
    SteadyTiles engine(makeLevel("l", englishWords({"ab", "cd", "ef", "gh"})), clock);
    engine.start();
    QCOMPARE(screenTexts(engine), QStringList({"ab", "cd", "ef", "gh"}));
    typeText(engine, "cd");
    // Slot 1 stays empty and the others keep their numbers; closing the gap would give 0, 1, 2.
    QCOMPARE(slotsOf(engine), QList<int>({0, 2, 3}));
    QCOMPARE(engine.remainingOnScreen(), 3);
    typeText(engine, "ab");
    typeText(engine, "gh");
    QCOMPARE(slotsOf(engine), QList<int>({2}));
    QCOMPARE(engine.screenIndex(), 1);
    typeText(engine, "ef");  // the last tile brings the next screen at once
    QCOMPARE(engine.screenIndex(), 2);
    QCOMPARE(slotsOf(engine), QList<int>({0, 1, 2, 3}));
    QCOMPARE(engine.hits(), 4);
    QCOMPARE(engine.combo(), 4);
  }

  void firstSlotIsTheTarget() {
    ManualClock clock;
    SteadyTiles engine(makeLevel("l", englishWords({"abc", "abd", "xyz"})), clock);
    engine.start();
    typeText(engine, "ab");
    QCOMPARE(engine.activeTileWord()->text, QStringLiteral("abc"));
    engine.type("d");  // the letters tell the two apart
    // The input abd no longer fits abc, so the target moves to slot 1, and that word is complete
    // and leaves.
    QCOMPARE(screenTexts(engine), QStringList({"abc", "xyz"}));
    QVERIFY(!engine.activeID());
    typeText(engine, "ax");
    QCOMPARE(engine.wrongKeys(), 1);
    // The rejected x is not added to the input, so the b that follows still continues abc.
    QCOMPARE(engine.input(), QStringLiteral("a"));
    engine.type("b");
    engine.backspace();
    QCOMPARE(engine.activeTileWord()->text, QStringLiteral("abc"));
    engine.backspace();
    QVERIFY(!engine.activeID());
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    engine.backspace();
    QCOMPARE(spy.count(), 0);
  }

  void runLastsNinetySeconds() {
    ManualClock clock;
    TileEngine engine(makeLevel("l", generatedWords(30)), clock, 2u);
    engine.start();
    QSignalSpy spy(&engine, &GameEngineBase::changed);
    frame(clock, engine);
    QCOMPARE(spy.count(), 1);  // every frame redraws the remaining time
    clearScreen(engine);
    // One screen of 12 cleared without a slip. The long combo must not lengthen the round, which
    // still ends at about 90 seconds.
    QCOMPARE(engine.combo(), 12);
    runFor(clock, engine, 89.0, 50);
    QCOMPARE(engine.state(), GameState::playing);
    runFor(clock, engine, 1.1, 50);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    QCOMPARE(engine.lives(), 3);
    QCOMPARE(engine.remainingSeconds(), 0.0);
  }

  void leaveEmptiesTheBoard() {
    ManualClock clock;
    SteadyTiles engine(makeLevel("l", englishWords({"ab", "cd"})), clock);
    engine.start();
    typeText(engine, "abcd");
    QCOMPARE(engine.screenIndex(), 2);
    // A half-typed word on the second screen gives leave() an active tile to drop and a screen
    // number to reset.
    engine.type("a");
    engine.leave();
    QCOMPARE(engine.state(), GameState::ready);
    QVERIFY(engine.tiles().isEmpty());
    QVERIFY(engine.queue().isEmpty());
    QVERIFY(!engine.activeID());
    QCOMPARE(engine.screenIndex(), 1);
    QCOMPARE(engine.screenSize(), 2);
    QVERIFY(!engine.isTicking());
  }

  void levelWithoutWords() {
    ManualClock clock;
    TileEngine engine(makeLevel("empty", {}), clock, 3u);
    engine.start();
    QVERIFY(engine.tiles().isEmpty());
    engine.type("a");
    QCOMPARE(engine.wrongKeys(), 1);
    runFor(clock, engine, 91.0, 50);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(engine.timedOut());
    // An empty board does not count as a cleared screen, so the number stays at 1 until time runs
    // out.
    QCOMPARE(engine.screenIndex(), 1);
  }
};

QTEST_GUILESS_MAIN(TileEngineTest)
#include "test_tile_engine.moc"
