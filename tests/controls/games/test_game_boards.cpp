// The game boards: the stage's error border, falling words turning red in the danger
// zone, bursts timed by game time, the typing capsule's word, hint and combo badge, the
// mole urgency colours, the tile grid shapes and colours, and what screen readers hear.
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

#include "engine/game_test_support.h"
#include "controls/games/buffer_capsule.h"
#include "controls/games/falling_board.h"
#include "controls/games/game_stage.h"
#include "controls/games/mole_board.h"
#include "controls/games/speed_board.h"
#include "controls/games/tile_board.h"
#include "engine/game_engine.h"
#include "engine/mole_engine.h"
#include "engine/speed_run_engine.h"
#include "engine/tile_engine.h"
#include "services/clock.h"
#include "support/test_support.h"
#include "theme.h"
#include "theme/text_scaler.h"
#include "theme/tokens.h"

using namespace gametest;

namespace {

// How far red stands out from the stronger of the other two channels: (200, 60, 80) gives 120,
// while white and greys give 0 and blues or greens a negative number. Brightness alone therefore
// does not count as red.
int redness(const QColor& color) {
  return color.red() - std::max(color.green(), color.blue());
}

// The margin of 15 ignores a slightly warm neutral, as (250, 240, 236) gives 10, but accepts a
// pale red tint, as (255, 230, 230) gives 25.
bool reddish(const QColor& color) {
  return redness(color) > 15;
}

// The reddest pixel across a box's right edge, at mid-height. The box's width follows
// the face that draws its text, so its 1-pixel border may fall on any fraction of a
// pixel: the probe looks at the few columns around the edge, not at one pixel.
QColor reddestAtRightEdge(const QImage& image, const QRectF& box) {
  // Mid-height keeps the probe away from the rounded corners.
  const int y = static_cast<int>(box.center().y());
  QColor reddest = image.pixelColor(static_cast<int>(box.right()) - 1, y);
  // Five columns are read, from 3 left of the edge to 1 right of it: for a right edge at 412.6
  // these are 409 to 413. On equal redness the earlier choice stays.
  for (int x = static_cast<int>(box.right()) - 3; x <= static_cast<int>(box.right()) + 1; ++x) {
    const QColor pixel = image.pixelColor(x, y);
    if (redness(pixel) > redness(reddest))
      reddest = pixel;
  }
  return reddest;
}

}  // namespace

// Boards are mostly drawn with `grab`, which renders a widget without a visible window, and time
// comes from a manual clock. Each test therefore decides when a frame happens and can compare
// single pixels before and after it.
class TestGameBoards : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Keeps the run out of the user's own data folders by switching Qt to its test locations.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void errorTurnsTheStageBorderRed() {
    ManualClock clock;
    Steady<SpeedRunEngine> engine(makeLevel("l", englishWords({"cat", "dog"})), clock);
    GameStage stage;
    stage.setBoard(new SpeedBoard(engine));
    stage.resize(640, 400);
    engine.start();
    // The middle of the 640-pixel top edge, on the border and far from the corners.
    const QPoint edge(320, 0);
    const QColor calm = stage.grab().toImage().pixelColor(edge);
    // The calm border is checked first, so the red found later can only come from the error.
    QVERIFY(!reddish(calm));
    engine.type("z");  // matches neither word
    // The stage does not follow the engine by itself here: the test copies the flash across, and
    // has to do so again after it ends.
    stage.setFlash(engine.errorFlash());
    QVERIFY(stage.flash());
    QVERIFY(reddish(stage.grab().toImage().pixelColor(edge)));
    // The manual clock fires nothing by itself. Time moves on by exactly the flash's length, then
    // the due tasks run, and only then is the engine's flash read again.
    clock.advanceMs(GameEngineBase::kFlashMs);
    engine.runDueTasks();
    stage.setFlash(engine.errorFlash());
    QVERIFY(!reddish(stage.grab().toImage().pixelColor(edge)));
  }

  void fallingWordTurnsRedInTheDangerZone() {
    ManualClock clock;
    // A level of one word, so the first falling word is the same one throughout.
    Steady<GameEngine> engine(makeLevel("l", englishWords({"apple"}), GameScript::english, 4.0),
                              clock);
    GameStage stage;
    auto* board = new FallingBoard(engine);
    stage.setBoard(board);
    stage.resize(800, 600);
    engine.start();
    while (engine.fallingWords().first().y <= FallingBoard::kDangerY - 0.02) frame(clock, engine);
    // Grabs a new image at each call and asks for the box again, because the word has moved
    // between the two checks.
    const auto fillAt = [&] {
      return reddestAtRightEdge(stage.grab().toImage(),
                                board->wordBox(engine.fallingWords().first()));
    };
    // The loop above stops at the first frame beyond 0.02 before the line, so this samples a word
    // close to the danger zone but not yet red.
    QVERIFY(!reddish(fillAt()));
    while (engine.fallingWords().first().y <= FallingBoard::kDangerY) frame(clock, engine);
    // The second loop ends on the first frame past the line, so the change is caught as it
    // happens.
    QVERIFY(reddish(fillAt()));
  }

  void burstAnimatesByGameTime() {
    ManualClock clock;
    Steady<GameEngine> engine(makeLevel("l", englishWords({"cat", "dog", "emu"})), clock);
    FallingBoard board(engine);
    board.resize(800, 600);
    engine.start();
    frame(clock, engine);
    // For English words too, `pinyin` holds the letters to type. Typing all of them clears the
    // word and starts its burst.
    typeText(engine, engine.fallingWords().first().pinyin);
    QCOMPARE(engine.bursts().size(), 1);
    // The board identifies a burst by its id, which is what the progress is asked for.
    const int id = engine.bursts().first().id;
    // A burst that has not been drawn yet stands at 0; its time counts from the first paint, not
    // from the hit.
    QCOMPARE(board.burstProgress(id), 0.0);
    (void)board.grab();  // first shown now
    // 29 frames of 10 bring the burst to exactly one half, so the whole burst takes 58 of them.
    for (int i = 0; i < 29; ++i) frame(clock, engine, 10);
    (void)board.grab();
    QCOMPARE(board.burstProgress(id), 0.5);
    // Pausing freezes the animation.
    engine.pause();
    // Measured by the clock, 290 + 300 = 590 would be past the burst's end at 580. The progress
    // must still be 0.5, because paused time is not game time.
    clock.advanceMs(300);
    (void)board.grab();
    QCOMPARE(board.burstProgress(id), 0.5);
  }

  // The word appears only for a Chinese level with a target; an English level shows the typed
  // letters even when targeted. The combo badge is independent of that and starts at 3: a combo of
  // 2 shows none.
  void capsuleShowsWordHintOrLetters_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("targeted");
    QTest::addColumn<int>("combo");
    QTest::addColumn<bool>("showsWord");
    QTest::addColumn<bool>("badge");
    QTest::newRow("chinese, nothing targeted") << true << false << 0 << false << false;
    QTest::newRow("chinese, word targeted") << true << true << 2 << true << false;
    QTest::newRow("english shows letters") << false << true << 3 << false << true;
    QTest::newRow("combo of 3 shows the badge") << true << true << 3 << true << true;
  }
  void capsuleShowsWordHintOrLetters() {
    QFETCH(bool, chinese);
    QFETCH(bool, targeted);
    QFETCH(int, combo);
    QFETCH(bool, showsWord);
    QFETCH(bool, badge);
    // Without a target the input is empty and both word fields are unset, as they are between two
    // words.
    const BufferCapsule capsule(
        {.chineseScript = chinese,
         .input = targeted ? QStringLiteral("sh") : QString(),
         .hint = QStringLiteral("输入词语的拼音"),
         .wordText = targeted ? std::optional<QString>(QStringLiteral("山")) : std::nullopt,
         .wordPinyin = targeted ? std::optional<QString>(QStringLiteral("shān")) : std::nullopt,
         .combo = combo});
    QCOMPARE(capsule.showsWord(), showsWord);
    QCOMPARE(capsule.showsCombo(), badge);
    QWidget context;
    const QSizeF size = capsule.size(&context);
    // The capsule keeps its lying shape in each row, even with nothing typed.
    QVERIFY(size.width() > size.height());
  }

  // Both limits belong to the calmer colour: 0.6 is still teal and 0.3 still orange. The rows one
  // hundredth below each limit catch a comparison that is off by its equal sign.
  void moleUrgencyColours_data() {
    QTest::addColumn<double>("progress");
    QTest::addColumn<QColor>("color");
    QTest::newRow("fresh") << 1.0 << ThemeTokens::teal();
    QTest::newRow("at 0.6") << 0.6 << ThemeTokens::teal();
    QTest::newRow("just below 0.6") << 0.59 << ThemeTokens::orange();
    QTest::newRow("at 0.3") << 0.3 << ThemeTokens::orange();
    QTest::newRow("just below 0.3") << 0.29 << ThemeTokens::red();
  }
  void moleUrgencyColours() {
    QFETCH(double, progress);
    QFETCH(QColor, color);
    QCOMPARE(MoleBoard::urgencyColor(progress), color);
  }

  void moleCardsStandInTheirHoles() {
    ManualClock clock;
    Steady<MoleEngine> engine(makeLevel("l", generatedWords(9)), clock);
    MoleBoard board(engine);
    board.resize(900, 640);
    engine.start();
    // A single mole is up after the start, so the other holes can serve as empty ones.
    QCOMPARE(engine.moles().size(), 1);
    const QRectF cell = board.cellRect(engine.moles().first().hole);
    const QRectF empty = board.cellRect(0);
    // A rectangle intersects itself, so this also fails if the mole came up in hole 0, which the
    // test needs empty.
    QVERIFY(!cell.intersects(empty));
    // Hole 4 is the middle one of nine, so its centre is at 900 ÷ 2 = 450.
    QCOMPARE(board.cellRect(4).center().x(), board.width() / 2.0);
    // Both points are read from one image, so they belong to the same frame.
    const QImage image = board.grab().toImage();
    // A card stands on the mole's hole; above the empty hole there is nothing.
    const QPoint onCard(static_cast<int>(cell.center().x()), static_cast<int>(cell.bottom() - 50));
    const QPoint overEmpty(static_cast<int>(empty.center().x()),
                           static_cast<int>(empty.bottom() - 50));
    QVERIFY(image.pixelColor(onCard) != image.pixelColor(overEmpty));
  }

  // Ten words or more take 4 columns, nine or fewer take 3. Rows are rounded up and are at least
  // one: 10 words need ceil(10 ÷ 4) = 3, 4 words need ceil(4 ÷ 3) = 2, and no words still give one
  // row, so the layout has no zero to divide by.
  void tileGridShapes_data() {
    QTest::addColumn<int>("screenSize");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("12 words: 4 × 3") << 12 << 4 << 3;
    QTest::newRow("10 words: 4 × 3") << 10 << 4 << 3;
    QTest::newRow("9 words: 3 × 3") << 9 << 3 << 3;
    QTest::newRow("4 words: 3 columns, 2 rows") << 4 << 3 << 2;
    QTest::newRow("1 word: one row") << 1 << 3 << 1;
    QTest::newRow("no words: one empty row") << 0 << 3 << 1;
  }
  void tileGridShapes() {
    QFETCH(int, screenSize);
    QFETCH(int, columns);
    QFETCH(int, rows);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(TileBoard::gridShape(screenSize), (TileGridShape{columns, rows}));
  }

  // The index is built as hash × 31 + code point, then taken modulo 6: "ab" gives 97 × 31 + 98 =
  // 3105, index 3. The emoji has to count as one code point, 128512, index 4; fed in as its two
  // UTF-16 halves it would give 1. An empty text stays at 0.
  void tileColoursComeFromTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::newRow("a") << "a" << 1;  // 97 mod 6
    QTest::newRow("ab") << "ab" << (97 * 31 + 98) % 6;
    QTest::newRow("a code point beyond 16 bits") << "😀" << 128512 % 6;
    QTest::newRow("empty") << "" << 0;
  }
  void tileColoursComeFromTheText() {
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(TileBoard::tileColorIndex(text), index);
  }

  void clearedTilesLeaveTheirCellsEmpty() {
    ManualClock clock;
    Steady<TileEngine> engine(makeLevel("l", englishWords({"cat", "dog", "emu", "fox"})), clock);
    TileBoard board(engine);
    board.resize(900, 600);
    engine.start();
    // All four words fit on the first screen. With 3 columns the last tile stands in the second
    // row, where a closing gap would be sure to move it.
    QCOMPARE(engine.screenSize(), 4);
    const QRectF last = board.cellRect(3);
    const QColor tileBefore =
        board.grab().toImage().pixelColor(last.topLeft().toPoint() + QPoint(20, 20));
    // Clears the first tile. The others must keep cell and colour, since a player is already
    // looking for them where they were.
    typeText(engine, engine.tiles().first().word.pinyin);
    QCOMPARE(engine.tiles().size(), 3);
    QCOMPARE(board.cellRect(3), last);
    const QImage after = board.grab().toImage();
    QCOMPARE(after.pixelColor(last.topLeft().toPoint() + QPoint(20, 20)), tileBefore);
    // The cleared cell no longer shows a tile, while the one at index 3 did not change.
    QVERIFY(after.pixelColor(board.cellRect(0).topLeft().toPoint() + QPoint(20, 20)) != tileBefore);
    // Screen readers hear the number of tiles left, here 3 of 4.
    QVERIFY(board.accessibleDescription().contains(QStringLiteral("还剩 3 个")));
  }

  // Tiles are kept as images between frames: another skin must still recolour them.
  void keptPiecesFollowTheSkin() {
    ManualClock clock;
    Steady<TileEngine> engine(makeLevel("l", englishWords({"cat", "dog", "emu", "fox"})), clock);
    TileBoard board(engine);
    board.resize(900, 600);
    engine.start();
    const QPoint inTile = board.cellRect(0).topLeft().toPoint() + QPoint(20, 20);
    const QColor before = board.grab().toImage().pixelColor(inTile);
    // The second grab may come from the kept images and must match the first.
    QCOMPARE(board.grab().toImage().pixelColor(inTile), before);
    Theme::instance().apply(QStringLiteral("cute"), AppearanceMode::light);
    const QColor after = board.grab().toImage().pixelColor(inTile);
    // The theme is restored before the check, so a failure does not leave the other skin on for
    // later tests.
    testsupport::useStillLightTheme();
    QVERIFY(after != before);
    // Going back must bring the first colour back, not an image kept from the other skin.
    QCOMPARE(board.grab().toImage().pixelColor(inTile), before);
  }

  // Word sizes and fonts are measured once: a new text scale, which lays the widgets
  // out again, must reach the next frame.
  void wordsFollowTheTextScale() {
    ManualClock clock;
    Steady<GameEngine> engine(makeLevel("l", englishWords({"apple", "pear"})), clock);
    QWidget root;
    // The scale is set on the root, two levels above the board, which has to pick it up from
    // there.
    setTextScaler(&root, std::make_shared<LinearTextScaler>(1.0));
    auto* stage = new GameStage(&root);
    auto* board = new FallingBoard(engine);
    stage->setBoard(board);
    root.resize(800, 600);
    stage->resize(800, 600);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    engine.start();
    frame(clock, engine);
    // Measured after a frame, so the old size has already been worked out and could wrongly be
    // kept.
    const qreal before = board->wordBox(engine.fallingWords().first()).width();
    setTextScaler(&root, std::make_shared<LinearTextScaler>(1.5));
    // `updateGeometry` posts a layout request instead of acting at once. Sending the posted events
    // delivers it before the next frame, as the event loop would.
    board->updateGeometry();
    QCoreApplication::sendPostedEvents();
    frame(clock, engine);
    // The text grows by 1.5, but the box need not grow in full proportion, so more than 1.2 is
    // enough to show that it was measured again.
    QVERIFY(board->wordBox(engine.fallingWords().first()).width() > before * 1.2);
  }

  void speedBoardWaitsForItsFirstWord() {
    ManualClock clock;
    Steady<SpeedRunEngine> engine(makeLevel("l", englishWords({"cat", "dog"})), clock);
    SpeedBoard board(engine);
    // Before the start there is no current word, and the description must cope with that instead
    // of reading one.
    QCOMPARE(board.describe(), QStringLiteral("准备中"));
    engine.start();
    typeText(engine, "c");
    // Nothing is painted in this test, so the description has to follow the typing itself. It
    // names the current word, the letters typed so far and the next word, in that order.
    QCOMPARE(board.accessibleDescription(),
             QStringLiteral("当前词语：cat · 已输入 c · 即将出现：dog"));
  }
};

// Creates the application object before the tests run; the generated meta-object code follows
// because the class lives in this source file.
QTEST_MAIN(TestGameBoards)
#include "test_game_boards.moc"
