// Per-key statistics where the learner meets them: a finished practice run counts its
// keys once and names its weakest keys on the finished overlay, a run left half-way
// counts nothing; the keyboard picker opens with the weak-key drill (or says how much
// practice it still needs); the statistics screen draws the keyboard heatmap, which the
// arrows walk and describe.
#include <QAccessible>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/stats/key_heatmap.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/overlay_panel.h"
#include "controls/common/segmented_control.h"
#include "controls/common/tap_button.h"
#include "controls/common/text_label.h"
#include "controls/stats/weak_keys_card.h"
#include "data/catalog.h"
#include "data/weak_key_drill.h"
#include "engine/key_tally.h"
#include "engine/typing_session.h"
#include "screens/picker_screen.h"
#include "screens/practice_screen.h"
#include "screens/root_shell.h"
#include "screens/stats_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme/app_palette.h"
#include "typeloom_app.h"

namespace {

// Lets SoundService run its normal course without playing anything: each call does nothing, and
// setSource answers true so that no load looks failed.
class SilentPlayer final : public SoundPlayer {
 public:
  void setVolume(double /*volume*/) override {}
  bool setSource(const QString& /*path*/) override { return true; }
  void stop() override {}
  void resume() override {}
};

// Turns each character into one unit that asks for that same character, so the text is also the
// exact key sequence of a clean run. "fjfj" gives four units, and four right keys finish it.
LessonPtr lessonOf(const QString& text) {
  QList<PracticeUnit> units;
  for (const QChar c : text) {
    PracticeUnit unit;
    unit.setC(QString(c));
    unit.setReq(QString(c));
    units.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("t-kb"), PracticeMode::keyboard,
                                            QStringLiteral("Test keys"), QString(), 1, text, units);
}

// A run with `hits` and `misses` of each letter of `letters`, 150 ms a hit.
KeyTally runOf(const QString& letters, int hits, int misses) {
  KeyTally run;
  // The time runs on from letter to letter instead of starting again, so hits stay 150 ms apart
  // across the whole tally. runOf("rv", 30, 6) records 60 hits, the first at 150 and the last at
  // 9000.
  qint64 at = 0;
  for (const QChar c : letters) {
    for (int i = 0; i < hits; ++i) {
      run.hit(c.unicode(), at += 150);
    }
    for (int i = 0; i < misses; ++i) {
      // Misses come after the letter's hits and carry no time. They are recorded as x typed in its
      // place, which is why x should stay out of `letters`.
      run.miss(c.unicode(), u'x');
    }
  }
  return run;
}

// The figures are the same for every call and bear no relation to the KeyTally stored beside the
// record. Tests that use it draw their expectations from the tally.
PracticeRecord keyboardRecord(Clock& clock) {
  return PracticeRecord::make(clock, PracticeMode::keyboard, QStringLiteral("kb-home"),
                              QStringLiteral("基准键位"), 60, 100, 95, 5);
}

}  // namespace

// Every test starts from a fresh host and sound service, so the store holds just what that test
// adds. Screens built as locals sit on the host's root and are destroyed when the test returns,
// before cleanup() drops the host.
class TestKeyStatsScreens : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Has to come before anything asks QStandardPaths for a folder, so that the tests stay out of
    // the user's real settings and data.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void init() {
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 800));
    _sound = std::make_unique<SoundService>(
        _clock, [](const QString&) { return std::make_unique<SilentPlayer>(); }, _assets.path());
    _sound->init();
    _routes.clear();
  }

  void cleanup() {
    // The order matters: the screen was built on the host's root and given a raw pointer to the
    // sound service, so it must go before both. With the host gone first, the root would delete
    // its child screen and _screen would delete it again.
    _screen.reset();
    _sound.reset();
    _screenHost.reset();
  }

  void finishedRunCountsItsKeysOnce() {
    open(lessonOf(QStringLiteral("fjfj")));
    // A wrong key does not move the session on. Against "fjfj" the keys count as f hit, k missed
    // for j, j hit, d missed for f, f hit, j hit: two hits and one miss for each letter.
    type("fkjdfj");  // k in place of j, d in place of f
    QVERIFY(_screen->session().finished());
    const KeyStats& stats = _screenHost->store().keyStats();
    QCOMPARE(stats.runs(), 1);
    QCOMPARE(stats.find(QStringLiteral("f"))->hits, 2);
    QCOMPARE(stats.find(QStringLiteral("f"))->misses, 1);
    QCOMPARE(stats.find(QStringLiteral("j"))->confusions,
             (QList<KeyConfusionCount>{{QStringLiteral("k"), 1}}));
    auto* line = _screen->finishedOverlay()->findChild<TextLabel*>(QStringLiteral("weakestKeys"));
    QVERIFY(line != nullptr);
    QCOMPARE(line->text(), QStringLiteral("本次易错键：F 1 次 · J 1 次"));

    // Later notifications of the finished session count nothing more.
    _screen->session().expireFlash(_screen->session().flashToken());
    QCOMPARE(_screenHost->store().keyStats().runs(), 1);
  }

  void cleanRunNamesNoKeys() {
    open(lessonOf(QStringLiteral("fj")));
    type("fj");
    // The overlay itself is there, as the run finished; what must be missing is the line about
    // weak keys. The hit on j below shows that a run without misses is still counted.
    QVERIFY(_screen->finishedOverlay()->findChild<TextLabel*>(QStringLiteral("weakestKeys")) ==
            nullptr);
    QCOMPARE(_screenHost->store().keyStats().find(QStringLiteral("j"))->hits, 1);
  }

  void abandonedRunCountsNothing() {
    open(lessonOf(QStringLiteral("fjfj")));
    // Two of the four units are done and one miss is made, so there is something to count if
    // leaving the screen were to store it.
    type("fxj");
    _screen.reset();  // leaving the screen half-way
    QVERIFY(_screenHost->store().keyStats().isEmpty());
    // Without this wait the file could be absent merely because a write was still under way, and
    // the next check would prove nothing.
    _screenHost->store().waitForPendingWrites();
    QVERIFY(!QFile::exists(_screenHost->dataFile(QStringLiteral("key_stats.json"))));

    // A restart drops what the first attempt typed; only the finished run counts.
    open(lessonOf(QStringLiteral("fj")));
    // The x is a miss for f and the f then lands, leaving the run at its second unit. Had
    // restart() kept that attempt, f would show one miss below instead of none.
    type("xf");
    _screen->restart();
    type("fj");
    QCOMPARE(_screenHost->store().keyStats().find(QStringLiteral("f"))->misses, 0);
    QCOMPARE(_screenHost->store().keyStats().runs(), 1);
  }

  void pickerWaitsForEnoughData() {
    // Four letters get 31 keystrokes each, while the card wants six letters. The 60 presses in the
    // expected text come to 30 for each of the two letters still lacking.
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("asdf"), 30, 1));
    PickerScreen picker(
        PracticeMode::keyboard, [this](const AppRoute& r) { _routes << r; }, _screenHost->root());
    WeakKeysCard* card = picker.weakKeysCard();
    QVERIFY(card != nullptr);
    QVERIFY(!card->ready());
    QCOMPARE(card->focusPolicy(), Qt::NoFocus);
    QCOMPARE(card->accessibleDescription(),
             QStringLiteral("再练习约 60 次字母按键就能生成：已有 4 / 6 个字母的数据足够。"));
    // Called directly, past focus and mouse, to show that the card itself refuses to open a route
    // while it is not ready.
    card->activate();
    QVERIFY(_routes.isEmpty());
    // Other modes have no such card.
    PickerScreen words(
        PracticeMode::words, [](const AppRoute&) {}, _screenHost->root());
    QVERIFY(words.weakKeysCard() == nullptr);
  }

  void pickerOffersTheDrillFirst() {
    // Nine letters now have data, and just R and V have misses: 6 of 36 keystrokes, 16.7 %, shown
    // as 17%. The drill names six keys, so clean letters fill the other places; the check stops
    // after V and leaves their order open.
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("asdfjkl"), 40, 0));
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("rv"), 30, 6));
    PickerScreen picker(
        PracticeMode::keyboard, [this](const AppRoute& r) { _routes << r; }, _screenHost->root());
    picker.resize(_screenHost->root()->size());
    _screenHost->root()->show();
    WeakKeysCard* card = picker.weakKeysCard();
    QVERIFY(card->ready());
    QVERIFY(card->accessibleDescription().startsWith(
        QStringLiteral("练习你最易错的 6 个键：R 17%、V 17%、")));
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(_routes.size(), 1);
    QCOMPARE(std::get<PracticeRoute>(_routes.first()),
             (PracticeRoute{PracticeMode::keyboard, kWeakKeyDrillID}));
  }

  void drillRouteOpensTheDrillOnceThereIsEnoughData() {
    TypeloomApp app(_screenHost->store());
    app.resize(1280, 720);
    RootShell* shell = app.shell();
    const PracticeRoute drill{PracticeMode::keyboard, kWeakKeyDrillID};
    // With an empty store there is nothing to build the drill from, so the same route that opens
    // practice further down lands on the keyboard picker here.
    shell->navigate(drill);
    QCOMPARE(shell->currentScreen()->objectName(), QStringLiteral("picker-keyboard"));

    // Leaves the picker, so that the second navigation to the drill starts from another route.
    shell->navigate(HomeRoute{});
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("asdfjkl"), 40, 0));
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("rv"), 30, 6));
    shell->navigate(drill);
    auto* practice = qobject_cast<PracticeScreen*>(shell->currentScreen());
    QVERIFY(practice != nullptr);
    QCOMPARE(practice->lesson().title, QStringLiteral("薄弱键强化"));
    // Typed to the end it is recorded under its own id, and its screen stays.
    for (const PracticeUnit& unit : practice->lesson().units) {
      // Units that ask for no key are skipped. The rest go straight into the session, without key
      // events, and the last one finishes the run and stores its record.
      if (unit.req()) {
        practice->session().input(*unit.req());
      }
    }
    // Two records were added before this run, so finding the drill's at the front also shows that
    // the newest record comes first.
    QCOMPARE(_screenHost->store().records().first().lessonID, kWeakKeyDrillID);
    QCOMPARE(shell->currentScreen(), practice);
  }

  void heatmapTintsKeysWithEnoughKeystrokes() {
    _screenHost->store().setKeyboardVariant(KeyboardVariant::compact68);
    // The three keys cover the cases: f has no miss in 40 keystrokes, r has 6 in 40 (15%), and q
    // has 5 in 10, the worst rate of all but from too few keystrokes to be judged.
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("f"), 40, 0));
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("r"), 34, 6));
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("q"), 5, 5));
    StatsScreen screen(_screenHost->root());
    screen.resize(_screenHost->root()->size());
    _screenHost->root()->show();
    auto* heatmap = screen.findChild<KeyHeatmap*>(QStringLiteral("keyHeatmap"));
    QVERIFY(heatmap != nullptr);
    // The store's keyboard: the 68-key board has no function row.
    QVERIFY(heatmap->keyRect(QStringLiteral("f1")).isNull());
    QVERIFY(!heatmap->keyRect(QStringLiteral("r")).isNull());

    const QColor calm = heatmap->keyFill(QStringLiteral("f"));
    const QColor alarming = heatmap->keyFill(QStringLiteral("r"));
    // rgb() leaves alpha out, so these two lines compare the colour alone; the strength of the
    // tint is checked separately through alphaF().
    QCOMPARE(alarming.rgb(), heatColor(1).rgb());  // 10 % of misses and more: the top
    QCOMPARE(calm.rgb(), heatColor(0).rgb());
    QVERIFY(alarming.alphaF() > calm.alphaF());
    // Too few keystrokes: neutral, and the tooltip says why.
    QCOMPARE(heatmap->keyFill(QStringLiteral("q")), AppPalette::of(heatmap).subtle);
    QVERIFY(heatmap->keyDescription(QStringLiteral("q")).contains(QStringLiteral("样本不足")));
    QCOMPARE(heatmap->keyDescription(QStringLiteral("r")),
             QStringLiteral("R 键\n命中 34 次 · 错按 6 次（错误率 15%）\n平均用时 150 毫秒\n"
                            "常错按成 X 6 次"));

    // By time every judged key took as long: all calm.
    auto* measure = screen.findChild<SegmentedControl*>(QStringLiteral("heatmapMeasure"));
    // runOf spaces the hits of f and r alike at 150 ms, so r, at the top of the scale by misses,
    // must drop to the calm end once time is the measure.
    QTest::mouseClick(measure->segment(1), Qt::LeftButton);
    QCOMPARE(heatmap->measure(), HeatmapMeasure::averageTime);
    QCOMPARE(heatmap->keyFill(QStringLiteral("r")).rgb(), heatColor(0).rgb());
  }

  void heatmapWalksTheKeysFromTheKeyboard() {
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("fgh"), 40, 0));
    _screenHost->store().addRecord(keyboardRecord(_clock), runOf(QStringLiteral("r"), 34, 6));
    StatsScreen screen(_screenHost->root());
    screen.resize(_screenHost->root()->size());
    _screenHost->root()->show();
    // A widget gets real focus only in an active window, and both the walk and the focused state
    // reported to screen readers depend on it.
    QApplication::setActiveWindow(_screenHost->root());
    QVERIFY(QTest::qWaitForWindowActive(_screenHost->root()));
    auto* heatmap = screen.findChild<KeyHeatmap*>(QStringLiteral("keyHeatmap"));
    QCOMPARE(heatmap->accessibleName(), QStringLiteral("键位热力图"));
    QVERIFY(heatmap->accessibleDescription().startsWith(QStringLiteral("错误率最高的键：R 15%")));
    heatmap->setFocus(Qt::TabFocusReason);
    QCOMPARE(heatmap->currentKeyId(), QStringLiteral("r"));  // the weakest key first
    QVERIFY(heatmap->accessibleDescription().startsWith(QStringLiteral("R 键")));
    QTest::keyClick(heatmap, Qt::Key_Right);
    // t has no statistics at all, so the walk steps onto neighbouring keys whether or not they
    // were practised.
    QCOMPARE(heatmap->currentKeyId(), QStringLiteral("t"));
    QTest::keyClick(heatmap, Qt::Key_Down);
    QCOMPARE(heatmap->currentKeyId(), QStringLiteral("g"));
    QVERIFY(heatmap->accessibleDescription().startsWith(QStringLiteral("G 键\n命中 40 次")));
    // Screen readers: a table of the keys lessons ask for, the walked key focused.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(heatmap);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->childCount(), heatmap->walkableKeyCount());
    QVERIFY(table->childCount() > 40);
    QAccessibleInterface* focused = table->focusChild();
    QVERIFY(focused != nullptr);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("G 键"));
    QVERIFY(focused->text(QAccessible::Description).contains(QStringLiteral("命中 40 次")));
    QVERIFY(focused->state().focused);
    // The table's children and the heatmap's walkable keys share one numbering, so an index from
    // one can be used in the other.
    QCOMPARE(table->indexOfChild(focused), heatmap->currentWalkableKey());

    QTest::keyClick(heatmap, Qt::Key_Up);
    QTest::keyClick(heatmap, Qt::Key_Up);
    QCOMPARE(heatmap->currentKeyId(), QStringLiteral("5"));
    // A click picks the key to walk on from.
    QTest::mouseClick(heatmap, Qt::LeftButton, {},
                      heatmap->keyRect(QStringLiteral("j")).center().toPoint());
    QCOMPARE(heatmap->currentKeyId(), QStringLiteral("j"));
  }

 private:
  void open(LessonPtr lesson) {
    // Assigning the new screen directly would build it while the old one was still alive.
    // Resetting first matters when a test opens two lessons in a row, as the abandoned run does.
    _screen.reset();
    _screen = std::make_unique<PracticeScreen>(
        std::move(lesson), [this](const AppRoute& route) { _routes.append(route); }, _screenHost->root(),
        &_clock, _sound.get());
    _screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    _screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    // Focus may arrive only after events are processed, hence the retrying check; type() sends its
    // keys to whichever widget holds focus.
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
  }

  void type(const QString& text) {
    for (const QChar c : text) {
      // Looked up again for each character, so that the keys follow the focus if one of them moves
      // it. When nothing has focus, the screen's keyboard widget takes the key.
      QWidget* widget = QApplication::focusWidget();
      QTest::keyClicks(widget != nullptr ? widget : _screen->keyboardFocus(), QString(c));
    }
  }

  // Declared first and so destroyed last: the host, the sound service and the screen are all
  // handed this clock. _screen comes last for the same reason, to be destroyed before what it
  // uses.
  ManualClock _clock;
  QTemporaryDir _assets;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
  std::unique_ptr<SoundService> _sound;
  QList<AppRoute> _routes;
  std::unique_ptr<PracticeScreen> _screen;
};

QTEST_MAIN(TestKeyStatsScreens)
#include "test_key_stats_screens.moc"
