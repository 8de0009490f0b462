// The game screen: the setup overlay, runs of every kind driven frame by frame, pause
// and result, exactly one record per finished run, the remembered choices, the keys,
// the timer colour and the frame driver that only runs while a run is playing.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "controls/games/game_header.h"
#include "controls/games/game_overlay.h"
#include "controls/games/game_overlay_card.h"
#include "controls/games/game_setup_panel.h"
#include "controls/games/game_stage.h"
#include "controls/common/icon_btn.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/common/primary_button.h"
#include "controls/games/setup_chip.h"
#include "data/catalog.h"
#include "engine/game_base.h"
#include "engine/game_engine.h"
#include "engine/speed_run_engine.h"
#include "screens/game_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme/tokens.h"

// Plays a real GameScreen without waiting: a ManualClock supplies the time, and frame() moves it,
// ticks the engine and runs its due tasks. Key events go straight to the screen's capture widget,
// and the checks read the engine, the overlays and the host's store. QtTest calls init() and
// cleanup() around each test and each data row, so a host lives for one row, while the clock and
// the route list belong to the test object and live on. A screen opens on its setup, so a test has
// to start a run before letters count.
Q_DECLARE_METATYPE(GameKind)

namespace {

// One frame of the engine, `ms` after the previous one.
void frame(ManualClock& clock, GameEngineBase& engine, int ms = 16) {
  // The clock moves first, so tick() and the delayed tasks both see the new time. A task that
  // falls due within these ms runs in the same frame, not one frame late.
  clock.advanceMs(ms);
  engine.tick();
  engine.runDueTasks();
}

// sendEvent delivers synchronously, so a check on the next line already sees the result, and the
// window needs neither activation nor real focus. `repeat` marks the event as auto-repeat, which
// is how a held key reports itself.
void sendKey(QWidget* target, int key, const QString& text, bool repeat = false,
             QEvent::Type type = QEvent::KeyPress) {
  QKeyEvent event(type, key, Qt::NoModifier, text, repeat);
  QApplication::sendEvent(target, &event);
}

void typeLetters(QWidget* target, const QString& letters) {
  for (const QChar c : letters) {
    // Works for a to z, because Qt numbers its letter keys in alphabetical order: 'q' is 16 after
    // 'a', and Key_A + 16 is Key_Q. Lower-casing first gives a capital the same key.
    const int key = Qt::Key_A + (c.toLower().unicode() - u'a');
    sendKey(target, key, QString(c));
    // The release ends the stroke, so a letter that comes twice in a word is two presses and not
    // one held key.
    sendKey(target, key, QString(c), false, QEvent::KeyRelease);
  }
}

// The letters of a word on the board that the next keys can complete.
QString targetPinyin(const GameScreen& screen) {
  // The cast is unchecked and holds because the kind decides the engine's class. Other kinds, and
  // a speed run without a current word, give an empty string, so a caller has to check the size
  // before it takes letters.
  if (screen.kind() == GameKind::speed) {
    const auto& engine = static_cast<const SpeedRunEngine&>(screen.engine());
    return engine.current() ? engine.current()->pinyin : QString();
  }
  return {};
}

}  // namespace

class TestGameScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Comes before anything that might ask for a standard path, so the tests use Qt's test
    // directories and leave the user's own files alone.
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    testsupport::useStillLightTheme();
  }

  void init() {
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 760));
    // The list outlives a single test; without this, a check on the number of routes would also
    // count those of earlier tests.
    _routes.clear();
  }
  void cleanup() {
    _screenHost.reset();
  }

  void everyKindFromSetupToRecord_data() {
    // GameKind can be a column because of the metatype declaration above. QFETCH looks a column up
    // by name and type, so both must stay the same here and in the test.
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<QString>("heading");
    QTest::newRow("falling words, hearts run out") << GameKind::falling << "游戏结束";
    QTest::newRow("speed run, time up") << GameKind::speed << "时间到 · 本轮结束";
    QTest::newRow("moles, hearts run out") << GameKind::mole << "游戏结束";
    QTest::newRow("tiles, time up") << GameKind::tiles << "时间到 · 本轮结束";
  }
  // Takes one kind through its whole life: setup, run, pause, result, second run, leaving. Apart
  // from a single "q" nothing is typed during the first run, so it ends by itself, through lost
  // hearts or the time limit, and the heading tells which.
  void everyKindFromSetupToRecord() {
    QFETCH(GameKind, kind);
    QFETCH(QString, heading);
    GameScreen* screen = makeScreen(kind);
    GameEngineBase& engine = screen->engine();
    QCOMPARE(engine.state(), GameState::ready);
    QCOMPARE(screen->visibleOverlay()->content(), screen->setupPanel());
    QVERIFY(!engine.isFrameTimerActive());

    // Letters while the setup shows go nowhere.
    typeLetters(screen->keyCapture(), "abc");
    QCOMPARE(engine.state(), GameState::ready);
    QCOMPARE(engine.correctKeys() + engine.wrongKeys(), 0);

    screen->setupPanel()->startButton()->click();
    QCOMPARE(engine.state(), GameState::playing);
    QCOMPARE(screen->visibleOverlay(), nullptr);
    QVERIFY(engine.isFrameTimerActive());
    typeLetters(screen->keyCapture(), "q");
    // The sum is checked because "q" may be right or wrong, depending on the words drawn; either
    // way it has to count once.
    QCOMPARE(engine.correctKeys() + engine.wrongKeys(), 1);

    // Esc pauses (the driver sleeps), Esc again resumes and pulls the focus back.
    const int token = screen->focusToken();
    sendKey(screen->keyCapture(), Qt::Key_Escape, QStringLiteral("\x1b"));
    QCOMPARE(engine.state(), GameState::paused);
    QVERIFY(!engine.isFrameTimerActive());
    QVERIFY(screen->overlayCard()->texts().contains(QStringLiteral("游戏已暂停")));
    sendKey(screen->keyCapture(), Qt::Key_Escape, QStringLiteral("\x1b"));
    QCOMPARE(engine.state(), GameState::playing);
    QVERIFY(engine.isFrameTimerActive());
    QCOMPARE(screen->focusToken(), token + 1);

    // The guard keeps a run that does not end from hanging the test: 20,000 frames of 50 ms are
    // 1,000 simulated seconds. If it is used up, the state check below fails.
    for (int guard = 0; engine.state() == GameState::playing && guard < 20'000; ++guard)
      frame(_clock, engine, 50);
    QCOMPARE(engine.state(), GameState::over);
    QVERIFY(!engine.isFrameTimerActive());
    QCOMPARE(_screenHost->store().records().size(), 1);
    QCOMPARE(_screenHost->store().records().first().lessonID, engine.recordID());
    QCOMPARE(screen->visibleOverlay()->content(), screen->overlayCard());
    QCOMPARE(screen->overlayCard()->texts().first(), heading);

    // Late notifications (the flash reset, bursts) and keys store nothing more.
    for (int i = 0; i < 50; ++i) frame(_clock, engine, 50);
    typeLetters(screen->keyCapture(), "abc");
    // Still the 1 from the "q" before the pause: the finished run ignored "abc".
    QCOMPARE(engine.correctKeys() + engine.wrongKeys(), 1);
    QCOMPARE(_screenHost->store().records().size(), 1);

    // "再来一局" starts a new run; leaving it by the back button stores nothing.
    screen->overlayCard()->buttons().first()->click();
    QCOMPARE(engine.state(), GameState::playing);
    frame(_clock, engine, 50);
    screen->header()->backButton()->click();
    // The route callback just collects routes, so the screen and its engine still exist after
    // leaving and can be driven further.
    QCOMPARE(_routes.size(), 1);
    QVERIFY(std::holds_alternative<HomeRoute>(_routes.first()));
    // 100 simulated seconds, more than the 60 a speed run lasts, so a run left ticking in the
    // background would have finished and stored a second record.
    for (int i = 0; i < 2000; ++i) frame(_clock, engine, 50);
    QCOMPARE(_screenHost->store().records().size(), 1);
  }

  // Wins a falling-words run by reading the board after each frame and typing the lowest word,
  // then checks that the result card and the stored record agree with the engine.
  void clearingEveryWordEndsTheLevel() {
    GameScreen* screen = makeScreen(GameKind::falling);
    GameEngineBase& engine = screen->engine();
    screen->start();
    // Shoot every word down as it comes.
    for (int guard = 0; engine.state() == GameState::playing && guard < 20'000; ++guard) {
      frame(_clock, engine, 16);
      // The lowest word is always the target of its own letters.
      const auto& board = static_cast<const GameEngine&>(engine);
      // y grows downward, so the largest y is the lowest word. The pointer leads into the engine's
      // own words and is used within this frame, before any typing.
      const FallingWord* lowest = nullptr;
      for (const FallingWord& word : board.fallingWords()) {
        if (lowest == nullptr || word.y > lowest->y)
          lowest = &word;
      }
      // A word is left alone until it has come a little way down, so it is typed while falling and
      // not in the frame in which it appears.
      if (lowest != nullptr && lowest->y > 0.1) {
        const QString pinyin = lowest->pinyin;  // the word goes once it is typed
        typeLetters(screen->keyCapture(), pinyin);
      }
    }
    QVERIFY(engine.clearedAllWords());
    QCOMPARE(screen->overlayCard()->texts().first(), QStringLiteral("关卡完成"));
    QVERIFY(screen->overlayCard()->texts().contains(QStringLiteral("过关得分")));
    QCOMPARE(_screenHost->store().records().size(), 1);
    QCOMPARE(_screenHost->store().records().first().score, engine.score());
    // The record is stored before the card is built, so the best line shows this run.
    QVERIFY(screen->overlayCard()->texts().contains(
        QStringLiteral("本关最高 %1 分").arg(engine.score())));
  }

  void holdingALetterTypesItOnce() {
    GameScreen* screen = makeScreen(GameKind::speed);
    screen->start();
    const QString word = targetPinyin(*screen);
    // With three letters or more, the two typed below cannot complete the word, so input() still
    // holds them when it is compared.
    QVERIFY(word.size() >= 3);
    const int key = Qt::Key_A + (word.at(0).unicode() - u'a');
    sendKey(screen->keyCapture(), key, word.left(1));
    sendKey(screen->keyCapture(), key, word.left(1), true);
    sendKey(screen->keyCapture(), key, word.left(1), true);
    QCOMPARE(screen->engine().input(), word.left(1));
    typeLetters(screen->keyCapture(), word.mid(1, 1));
    QCOMPARE(screen->engine().input(), word.left(2));
    // Held Backspace deletes repeatedly.
    sendKey(screen->keyCapture(), Qt::Key_Backspace, QStringLiteral("\b"));
    // Two letters are in the input: the press removes one and the repeat the other. Unlike
    // letters, Backspace must obey auto-repeat.
    sendKey(screen->keyCapture(), Qt::Key_Backspace, QStringLiteral("\b"), true);
    QCOMPARE(screen->engine().input(), QString());
  }

  void restartButtonStartsFromTheSetup() {
    GameScreen* screen = makeScreen(GameKind::mole);
    QCOMPARE(screen->engine().state(), GameState::ready);
    // Restart also works before the first run, where it acts as a start; pause needs a run that is
    // playing.
    QVERIFY(screen->header()->restartButton()->isEnabled());
    QVERIFY(!screen->header()->pauseButton()->isEnabled());
    screen->header()->restartButton()->click();
    QCOMPARE(screen->engine().state(), GameState::playing);
    QVERIFY(screen->header()->pauseButton()->isEnabled());
    screen->header()->pauseButton()->click();
    QCOMPARE(screen->engine().state(), GameState::paused);
    // "重新选关" abandons the run: back to the setup without a record.
    screen->overlayCard()->buttons().at(2)->click();
    QCOMPARE(screen->engine().state(), GameState::ready);
    QCOMPARE(screen->visibleOverlay()->content(), screen->setupPanel());
    QCOMPARE(_screenHost->store().records().size(), 0);
  }

  void timerTurnsRedAtTenSeconds_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("red");
    // A speed run lasts 60 s and a frame here is 50 ms: 992 frames are 49.6 s, which leaves 10.4
    // s. The three rows show the same "00:10", since the text is rounded, but the colour follows
    // the exact time: 10.4 s is not yet red, 10.0 s is.
    QTest::newRow("10.4 s left") << 992 << "00:10" << false;
    QTest::newRow("10.0 s left") << 1000 << "00:10" << true;
    QTest::newRow("9.6 s left") << 1008 << "00:10" << true;
  }
  void timerTurnsRedAtTenSeconds() {
    QFETCH(int, frames);
    QFETCH(QString, shown);
    QFETCH(bool, red);
    GameScreen* screen = makeScreen(GameKind::speed);
    screen->start();
    for (int i = 0; i < frames; ++i) frame(_clock, screen->engine(), 50);
    GameCounterChip* timer = screen->header()->progressChip();
    QCOMPARE(timer->value(), shown);
    QCOMPARE(timer->hue(), red ? ThemeTokens::red() : ThemeTokens::teal());
  }

  // Follows one choice after another through engine, setup and store. The order matters, because
  // each step starts from the textbook or speed that the step before left behind.
  void choicesAreRememberedAndKeepTheRun() {
    GameScreen* screen = makeScreen(GameKind::tiles);
    GameEngineBase& engine = screen->engine();
    screen->selectSpeed(GameSpeed::fast);
    QCOMPARE(_screenHost->store().gameSpeed(), QStringLiteral("fast"));
    QCOMPARE(engine.speedMultiplier(), 1.36);

    // The same level again changes nothing; another level keeps the speed.
    QSignalSpy changes(&engine, &GameEngineBase::changed);
    screen->chooseLevel(engine.levelPtr());
    // The spy was connected after the speed change, so it counts just what choosing the current
    // level causes.
    QCOMPARE(changes.count(), 0);
    const GameLevelPtr other = Catalog::instance().level(QStringLiteral("zh-2b-1"));
    QVERIFY(other);
    screen->chooseLevel(other);
    QCOMPARE(engine.level().id, other->id);
    QCOMPARE(engine.speedMultiplier(), 1.36);
    QCOMPARE(_screenHost->store().gameLevelID(), other->id);
    QCOMPARE(_screenHost->store().gameChineseTextbookID(), QStringLiteral("zh-2b"));
    QCOMPARE(screen->script(), GameScript::chinese);

    // Another grade keeps the term; the script tab comes back to the remembered book.
    screen->selectGrade(5);
    QCOMPARE(screen->textbookID(), QStringLiteral("zh-5b"));
    // Term 1 is the "a" book: zh-2b became zh-5b with the grade, and now becomes zh-5a.
    screen->selectTerm(1);
    QCOMPARE(screen->textbookID(), QStringLiteral("zh-5a"));
    screen->selectScript(GameScript::english);
    QCOMPARE(screen->script(), GameScript::english);
    screen->selectScript(GameScript::chinese);
    // Changing to English and back also puts the level into the engine, not just the tab: it is
    // the first one of zh-5a.
    QCOMPARE(engine.level().id, QStringLiteral("zh-5a-1"));

    // A new screen starts from what was remembered.
    _screenHost->renewRoot();
    GameScreen* again = makeScreen(GameKind::tiles);
    QCOMPARE(again->engine().level().id, QStringLiteral("zh-5a-1"));
    QCOMPARE(again->engine().speedMultiplier(), 1.36);
    QCOMPARE(again->setupPanel()->model().speed, GameSpeed::fast);
  }

  void theKindIsRemembered() {
    makeScreen(GameKind::mole);
    // Gives the event loop a turn before the store is read, so that a write the screen has posted
    // for later is included.
    QCoreApplication::processEvents();
    QCOMPARE(_screenHost->store().gameKindOption(), GameKind::mole);
  }

  void setupWorksFromTheKeyboard() {
    GameScreen* screen = makeScreen(GameKind::falling);
    GameSetupPanel* panel = screen->setupPanel();
    for (SetupChip* chip : panel->speedChips()) {
      QVERIFY(chip->focusPolicy() & Qt::TabFocus);
      QVERIFY(!chip->accessibleName().isEmpty());
    }
    SetupChip* relaxed = panel->speedChips().first();
    relaxed->setFocus(Qt::TabFocusReason);
    sendKey(relaxed, Qt::Key_Return, QStringLiteral("\r"));
    QCOMPARE(_screenHost->store().speedOption(), GameSpeed::relaxed);
    // The chip is asked for again and not taken from `relaxed`, so the check does not depend on
    // the old widget surviving the change.
    QVERIFY(panel->speedChips().first()->isSelected());
    QVERIFY(!panel->levelCards().isEmpty());
    QWidget* second = panel->levelCards().at(1);
    QVERIFY(second->focusPolicy() & Qt::TabFocus);
    second->setFocus(Qt::TabFocusReason);
    sendKey(second, Qt::Key_Space, QStringLiteral(" "));
    // Qt's buttons click when Space is released, so the press alone would not be enough; Return
    // above acts on the press.
    sendKey(second, Qt::Key_Space, QStringLiteral(" "), false, QEvent::KeyRelease);
    QCOMPARE(screen->engine().level().id,
             Catalog::instance().defaultTextbookFor(GameScript::english)->levels.at(1)->id);
    QVERIFY(second->accessibleDescription().contains(QStringLiteral("已选择")));
  }

  void boardTellsScreenReadersWhatIsOn() {
    GameScreen* screen = makeScreen(GameKind::tiles);
    screen->start();
    QWidget* board = screen->stage()->board();
    QVERIFY(!board->accessibleName().isEmpty());
    QVERIFY(board->accessibleDescription().startsWith(QStringLiteral("第 1 屏")));
  }

  // The board draws the engine by reference: leaving the screen (during a run, too)
  // drops the board while the engine still exists.
  void theBoardGoesBeforeTheEngine_data() {
    QTest::addColumn<GameKind>("kind");
    QTest::newRow("falling words") << GameKind::falling;
    QTest::newRow("speed run") << GameKind::speed;
    QTest::newRow("moles") << GameKind::mole;
    QTest::newRow("tiles") << GameKind::tiles;
  }
  void theBoardGoesBeforeTheEngine() {
    QFETCH(GameKind, kind);
    GameScreen* screen = makeScreen(kind);
    screen->start();
    frame(_clock, screen->engine());
    // A QPointer turns null when its object is destroyed, so it can be asked about the engine
    // after the screen is gone.
    const QPointer<GameEngineBase> engine(&screen->engine());
    bool engineLivedOn = false;
    // The handler runs inside the delete below, on the same thread, while both captured locals are
    // still in scope. If the board were not destroyed, the flag would stay false and the test
    // would fail.
    connect(screen->stage()->board(), &QObject::destroyed, this,
            [&engine, &engineLivedOn] { engineLivedOn = !engine.isNull(); });
    // C++ destroys a class's members before its base class, and QWidget deletes child widgets in
    // its own destructor. A board left to that step could outlive an engine held by the screen,
    // which is the order this test rules out.
    delete screen;
    QVERIFY(engineLivedOn);
    QVERIFY(engine.isNull());
  }

 private:
  // The screen reads the same clock that frame() moves; with another one the runs would stand
  // still. The host's root is handed over as parent, so the tests need not delete the screen
  // themselves.
  GameScreen* makeScreen(GameKind kind) {
    auto* screen = new GameScreen([this](const AppRoute& route) { _routes.append(route); }, kind,
                                  _screenHost->root(), &_clock);
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    screen->show();
    return screen;
  }

  // Declared before the host, which is built on it, and therefore destroyed after it.
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
  QList<AppRoute> _routes;
};

QTEST_MAIN(TestGameScreen)
#include "test_game_screen.moc"
