// The practice screen driven by real key events: a lesson typed to the end stores one
// record, pausing and restarting follow the phase, wrong keys sound and flash, Chinese
// lessons take pinyin, and the keyboard height stays within its bounds.
#include <QApplication>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/practice/header_stat.h"
#include "controls/common/icon_btn.h"
#include "controls/common/key_guard.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/overlay_panel.h"
#include "controls/common/primary_button.h"
#include "controls/practice/prompt_bar.h"
#include "controls/common/secondary_button.h"
#include "controls/practice/virtual_keyboard.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme/tokens.h"

namespace {

// Writes its id into the test's list at each resume(), which is the moment a sound would be heard.
// It holds a reference to that list, so the list must be there as long as the service's players
// are in use.
class CountingPlayer final : public SoundPlayer {
 public:
  CountingPlayer(QString id, QStringList& plays) : _id(std::move(id)), _plays(plays) {}
  void setVolume(double /*volume*/) override {}
  bool setSource(const QString& /*path*/) override { return true; }
  void stop() override {}
  void resume() override { _plays.append(_id); }

 private:
  QString _id;
  QStringList& _plays;
};

// The pinyin is set only when given, so an English unit has none at all instead of an empty one.
PracticeUnit typed(const QString& c, const QString& req, const QString& py = {}) {
  PracticeUnit unit;
  unit.setC(c);
  unit.setReq(req);
  if (!py.isEmpty()) {
    unit.setPy(py);
  }
  return unit;
}

// A unit without a required key: the session moves past it without waiting for input.
PracticeUnit passedOver(const QString& c) {
  PracticeUnit unit;
  unit.setC(c);
  return unit;
}

// The lesson has a capital and a space, so typing it covers a shifted key and shows that a space
// is a unit to be typed like the others.
LessonPtr englishLesson() {
  return std::make_shared<const LessonData>(
      QStringLiteral("t-en"), PracticeMode::words, QStringLiteral("Test words"), QString(), 1,
      QStringLiteral("Ab c"),
      QList<PracticeUnit>{typed("A", "A"), typed("b", "b"), typed(" ", " "), typed("c", "c")});
}

LessonPtr chineseLesson() {
  return std::make_shared<const LessonData>(
      QStringLiteral("t-zh"), PracticeMode::chinese, QStringLiteral("你好"), QString(), 1,
      QStringLiteral("你好，"),
      QList<PracticeUnit>{typed("你", "ni", "nǐ"), typed("好", "hao", "hǎo"), passedOver("，")});
}

}  // namespace

// Most tests open a lesson with open(), send keys with type(), and check the session, the widgets
// or the store. Time moves only through _clock, so durations and speeds are exact; sounds end up
// in _plays and navigation in _routes.
class TestPracticeScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
    // The temporary folder may fail to be created, and the sound service is given its path in
    // every init().
    QVERIFY(_assets.isValid());
  }

  void init() {
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 720));
    _plays.clear();
    // The factory is called with a sound's id and passes it to the player, so _plays tells which
    // sound was played and in what order.
    _sound = std::make_unique<SoundService>(
        _clock,
        [this](const QString& id) { return std::make_unique<CountingPlayer>(id, _plays); },
        _assets.path());
    _sound->init();
    _routes.clear();
  }

  void cleanup() {
    // The order matters. The screen uses the sound service and is a child of the host's root while
    // _screen also owns it, so it has to go first; otherwise the root would delete it and _screen
    // would delete it again.
    _screen.reset();
    _sound.reset();
    _screenHost.reset();
  }

  void lessonTypedToTheEndStoresOneRecord() {
    open(englishLesson());
    QCOMPARE(_screen->session().phase(), SessionPhase::ready);
    QVERIFY(!_screen->tickerRunning());  // nothing moves before the first key
    // The first accepted key starts the run, and the duration checked below is measured from here.
    type("A");
    QVERIFY(_screen->tickerRunning());
    _clock.advanceSeconds(1);
    type("x");  // wrong: counted, the cursor stays
    _clock.advanceSeconds(1);
    type("b c");
    QVERIFY(_screen->session().finished());
    QVERIFY(!_screen->tickerRunning());
    QCOMPARE(_screenHost->store().records().size(), 1);
    // Four correct keys over 1 + 1 seconds give 120 characters a minute. One wrong key beside four
    // right ones gives 4 / 5, or 80%.
    const PracticeRecord& record = _screenHost->store().records().first();
    QCOMPARE(record.lessonID, QStringLiteral("t-en"));
    QCOMPARE(record.characters, 4);
    QCOMPARE(record.errors, 1);
    QCOMPARE(record.duration, 2.0);
    QCOMPARE(record.speed, 120.0);
    QCOMPARE(record.accuracy, 80.0);
    QVERIFY(_screen->finishedOverlay()->isVisible());

    // Later notifications of the finished session store nothing more.
    _screen->session().expireFlash(_screen->session().flashToken());
    QCOMPARE(_screenHost->store().records().size(), 1);
    // "再练一次" and a second completion store a second record.
    clickButton(_screen->finishedOverlay(), QStringLiteral("再练一次"));
    QCOMPARE(_screen->session().phase(), SessionPhase::ready);
    QVERIFY(!_screen->finishedOverlay() || !_screen->finishedOverlay()->isVisible());
    type("Ab c");
    QCOMPARE(_screenHost->store().records().size(), 2);
  }

  void escapePausesAndTheOverlayResumes() {
    open(englishLesson());
    QTest::keyClick(focusWidget(), Qt::Key_Escape);  // before the first key: nothing
    QCOMPARE(_screen->session().phase(), SessionPhase::ready);
    type("A");
    QTest::keyClick(focusWidget(), Qt::Key_Escape);
    QCOMPARE(_screen->session().phase(), SessionPhase::paused);
    QVERIFY(_screen->pausedOverlay()->isVisible());
    QVERIFY(!_screen->tickerRunning());
    // Letters and restart do nothing while paused.
    type("b");
    // The index is 1 after "A". It would be 2 if the letter had got through, and 0 if the restart
    // had.
    QTest::keyClick(focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(_screen->session().phase(), SessionPhase::paused);
    QCOMPARE(_screen->session().index(), 1);
    clickButton(_screen->pausedOverlay(), QStringLiteral("继续练习"));
    QCOMPARE(_screen->session().phase(), SessionPhase::running);
    QVERIFY(!_screen->pausedOverlay()->isVisible());
    // The focus may come back only once events have been processed, so the check waits for it
    // before typing goes on.
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
    type("b");
    QCOMPARE(_screen->session().index(), 2);
  }

  // The paused card is used from the keyboard alone: "继续练习" has the focus, Enter or
  // Escape resumes, and Tab goes round the card's three buttons only.
  void pausedOverlayTakesTheKeyboard_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter on 继续练习") << int(Qt::Key_Return);
    QTest::newRow("Space on 继续练习") << int(Qt::Key_Space);
    QTest::newRow("Escape, as the tooltip 继续 (Esc) says") << int(Qt::Key_Escape);
  }
  void pausedOverlayTakesTheKeyboard() {
    QFETCH(int, key);
    open(englishLesson());
    type("A");
    QTest::keyClick(focusWidget(), Qt::Key_Escape);
    QCOMPARE(_screen->session().phase(), SessionPhase::paused);
    QCOMPARE(_screen->pauseButton()->toolTip(), QStringLiteral("继续 (Esc)"));
    auto* resume = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    QVERIFY(resume != nullptr);
    QCOMPARE(resume->text(), QStringLiteral("继续练习"));
    QSet<QWidget*> visited;
    // Even rounds go two steps forward and odd rounds one back and one forward. Counting the
    // buttons 0 to 2 from the focused one, the rounds end on 2, 2, 1, 1, 0, 0 and 2, so all three
    // are visited, and the focus check covers both directions.
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(focusWidget(), Qt::Key_Tab, i % 2 == 0 ? Qt::NoModifier : Qt::ShiftModifier);
      QTest::keyClick(focusWidget(), Qt::Key_Tab);
      QVERIFY(_screen->pausedOverlay()->isAncestorOf(QApplication::focusWidget()));
      visited.insert(QApplication::focusWidget());
    }
    QCOMPARE(visited.size(), 3);
    // The loop leaves the focus on another button, so it is put back before Enter or Space is
    // tried. Escape does not depend on it.
    resume->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focusWidget(), Qt::Key(key));
    QCOMPARE(_screen->session().phase(), SessionPhase::running);
    // The index is still 1, so the key that resumed the run was not also taken as input to the
    // lesson.
    QCOMPARE(_screen->session().index(), 1);
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
    type("b");
    QCOMPARE(_screen->session().index(), 2);
  }

  // A key typed on the heels of the last character must not press a button of the
  // result card; from half a second on, Enter acts on the focused button.
  void keysRightAfterTheEndDoNotPressTheResult_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("enter") << int(Qt::Key_Return);
  }
  void keysRightAfterTheEndDoNotPressTheResult() {
    QFETCH(int, key);
    // The first lesson of the mode is used because it has one after it, so the result card offers
    // 下一课 and gives it the focus.
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::keyboard);
    open(lessons.first());
    typeToTheEnd();
    QVERIFY(_screen->session().finished());
    auto* next = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    QVERIFY(next != nullptr);
    QCOMPARE(next->text(), QStringLiteral("下一课"));
    QTest::keyClick(focusWidget(), Qt::Key(key));
    // The first key falls at the very moment of finishing and the following ones a millisecond
    // before the quiet time is over, so both ends of the period are tried.
    _clock.advanceMs(KeyGuard::kQuietMs - 1);
    QTest::keyClick(focusWidget(), Qt::Key(key));
    QTest::keyClick(focusWidget(), Qt::Key_Escape);
    QTest::keyClick(focusWidget(), Qt::Key_Tab);
    // Space, Enter, Escape and Tab have all been swallowed: there is no navigation, the focus has
    // not moved and the card is still open.
    QVERIFY(_routes.isEmpty());
    QCOMPARE(QApplication::focusWidget(), next);
    QVERIFY(_screen->finishedOverlay()->isVisible());
    // The quiet time is now exactly over and keys count. It runs from the end of the lesson, so
    // the keys swallowed meanwhile have not prolonged it.
    _clock.advanceMs(1);
    // Tab stays on the card: 下一课, 再练一次, 返回课程 and round again.
    for (const QString& label : QStringList{"再练一次", "返回课程", "下一课"}) {
      QTest::keyClick(focusWidget(), Qt::Key_Tab);
      QCOMPARE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())->text(), label);
    }
    // Three Tabs have brought the focus back to 下一课, so Enter opens the second lesson.
    QTest::keyClick(focusWidget(), Qt::Key_Return);
    QCOMPARE(_routes.size(), 1);
    QCOMPARE(std::get<PracticeRoute>(_routes.first()).lessonID, lessons.at(1)->id);
  }

  void restartShortcut_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("restarts");
    QTest::newRow("control") << int(Qt::ControlModifier) << true;
    QTest::newRow("meta") << int(Qt::MetaModifier) << true;
    // An extra Shift makes it a different shortcut, so the modifiers have to match exactly and not
    // merely include Control.
    QTest::newRow("control shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
  }
  void restartShortcut() {
    QFETCH(int, modifiers);
    QFETCH(bool, restarts);
    open(englishLesson());
    type("Ab");
    QTest::keyClick(focusWidget(), Qt::Key_R, Qt::KeyboardModifiers(modifiers));
    // Two letters have been typed, so the index is 0 only if the restart took place.
    QCOMPARE(_screen->session().index() == 0, restarts);
  }

  void wrongKeySoundsAndFlashes() {
    open(englishLesson());
    type("A");
    QCOMPARE(_plays, QStringList("kw-click"));
    _clock.advanceMs(100);  // beyond the sound throttle
    type("z");
    QCOMPARE(_plays, QStringList({"kw-click", "kw-error"}));
    QVERIFY(_screen->promptBar()->flashing());
    // The flash is ended by hand with its current token, so the test does not have to wait for a
    // timer.
    _screen->session().expireFlash(_screen->session().flashToken());
    // The prompt bar is brought up to date by an event posted to the screen, which has to be
    // delivered before the bar is read.
    QCoreApplication::sendPostedEvents(_screen.get());
    QVERIFY(!_screen->promptBar()->flashing());

    // With sound off nothing plays.
    _screenHost->store().setSoundEnabled(false);
    // The clock is moved past the throttle again, so the silence can only come from the setting.
    _clock.advanceMs(100);
    type("b");
    QCOMPARE(_plays.size(), 2);
  }

  void chineseLessonTakesPinyinAndPassesPunctuation() {
    open(chineseLesson());
    QCOMPARE(_screen->promptBar()->caption(), QStringLiteral("当前字的拼音"));
    // One letter of "ni" leaves the character unfinished, and the prompt divides the pinyin into
    // the typed "n" and the remaining "i".
    type("n");
    QCOMPARE(_screen->promptBar()->promptTyped(), QStringLiteral("n"));
    QCOMPARE(_screen->promptBar()->promptRest(), QStringLiteral("i"));
    // Without this step the throttle could be what keeps the space silent, and the check would
    // prove nothing.
    _clock.advanceMs(100);
    type(" ");  // ignored in Chinese lessons: no sound, nothing counted
    QCOMPARE(_plays, QStringList("kw-click"));
    // The syllables follow each other without a separator: "i" completes the first character and
    // "hao" the second.
    type("ihao");
    QVERIFY(_screen->session().finished());  // the comma was passed over
    QCOMPARE(_screenHost->store().records().size(), 1);
    // The record counts the two Chinese characters, not the five letters typed for them.
    QCOMPARE(_screenHost->store().records().first().characters, 2);
    QCOMPARE(_screen->promptBar()->keyCapLabel(), QStringLiteral("✓"));
  }

  void headerFiguresFollowTheSession() {
    open(englishLesson());
    QCOMPARE(_screen->accuracyStat()->value(), QStringLiteral("100%"));
    type("Ab ");
    // The three right keys come at time zero and the wrong one 30 s later. That gives 3 / 4, or
    // 75%, and 3 characters in half a minute, or 6 a minute; the wrong key also makes the header
    // refresh.
    _clock.advanceSeconds(30);
    type("q");
    QCOMPARE(_screen->accuracyStat()->value(), QStringLiteral("75%"));
    QCOMPARE(_screen->accuracyStat()->color(), ThemeTokens::orange());
    QCOMPARE(_screen->timeStat()->value(), QStringLiteral("00:30"));
    QCOMPARE(_screen->speedStat()->value(), QStringLiteral("6"));
  }

  // The first moments of a run give absurd rates (one key after a second is 57 a
  // minute): the header shows a speed once the run has lasted 2 s and has 3 characters.
  void liveSpeedWaitsForTwoSecondsAndThreeCharacters_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one key, a second in") << "A" << 1050 << "--";
    // Each of the middle rows fails one condition: this one has its three characters but not the
    // two seconds, and the next has the time but only two characters.
    QTest::newRow("three keys, 1.9 s in") << "Ab " << 1900 << "--";
    QTest::newRow("two keys, half a minute in") << "Ab" << 30000 << "--";
    // Both limits are met exactly and count as reached: 3 characters in 2 s are 90 a minute.
    QTest::newRow("three keys, 2 s in") << "Ab " << 2000 << "90";
  }
  void liveSpeedWaitsForTwoSecondsAndThreeCharacters() {
    QFETCH(QString, keys);
    QFETCH(int, ms);
    open(englishLesson());
    QCOMPARE(_screen->speedStat()->value(), QStringLiteral("--"));
    type(keys);
    _clock.advanceMs(ms);
    type("q");  // a wrong key: the header is refreshed, nothing more is typed
    QTEST(_screen->speedStat()->value(), "shown");
  }

  void accuracyColourUsesTheUnroundedValue() {
    // 946 right keys out of 1000 are 94.6%, shown as 95%. A colour chosen by the rounded figure
    // would treat the run as having reached 95.
    QCOMPARE(qRound(PracticeScreen::liveAccuracy(946, 54)), 95);
    QVERIFY(PracticeScreen::liveAccuracy(946, 54) < 95);
    // Before any key there is nothing to divide by, and the accuracy starts at 100.
    QCOMPARE(PracticeScreen::liveAccuracy(0, 0), 100.0);
  }

  void keyboardHeightStaysWithinItsBounds() {
    // The larger area sets its own bound, while an area of 200 gets 150, the same height at which
    // dragging down stops below.
    QCOMPARE(PracticeScreen::keyboardHeightBound(400), 232.0);
    QCOMPARE(PracticeScreen::keyboardHeightBound(200), 150.0);
    open(englishLesson());
    const qreal area = _screen->virtualKeyboard()->parentWidget()->height();
    const qreal bound = PracticeScreen::keyboardHeightBound(area);
    // The distance is far beyond the area, so the height must stop at the bound. A negative
    // distance makes the keyboard larger, because the drag is measured downwards.
    _screen->dragKeyboard(-5000);  // up: larger
    QCOMPARE(_screen->keyboardHeight(), bound);
    QCOMPARE(_screen->virtualKeyboard()->height(), qRound(bound));
    _screen->dragKeyboard(5000);
    QCOMPARE(_screen->keyboardHeight(), 150.0);
    // From the minimum of 150, a drag of 40 upwards gives 190. finishDrag() then puts that height
    // into the store.
    _screen->dragKeyboard(-40);
    _screen->finishDrag();
    QCOMPARE(_screenHost->store().practiceKeyboardHeight(), 190.0);
    // Hiding gives the whole area to the text; showing restores the height.
    _screenHost->store().setShowKeyboard(false);
    QVERIFY(!_screen->virtualKeyboard()->isVisible());
    _screenHost->store().setShowKeyboard(true);
    // The 190 set by the drag comes back after hiding, so hiding must not overwrite the stored
    // height.
    QCOMPARE(_screen->virtualKeyboard()->height(), 190);
  }

  void lessonWithoutTypeableUnitsOpensFinished() {
    // Neither unit needs a key, so the session has nothing to wait for and is finished as soon as
    // it is opened.
    auto empty = std::make_shared<const LessonData>(
        QStringLiteral("t-empty"), PracticeMode::chinese, QStringLiteral("标点"), QString(), 1,
        QStringLiteral("，。"), QList<PracticeUnit>{passedOver("，"), passedOver("。")});
    open(empty);
    QVERIFY(_screen->finishedOverlay() != nullptr && _screen->finishedOverlay()->isVisible());
    // Made before the screen had its size, the card still covers all of it.
    QCOMPARE(_screen->finishedOverlay()->geometry(), _screen->rect());
    // Opening such a lesson stores nothing. Choosing 再练一次 starts a run that ends at once, and that
    // one is stored, with 0 characters.
    QVERIFY(_screenHost->store().records().isEmpty());
    QVERIFY(!_screen->pauseButton()->isEnabled());
    clickButton(_screen->finishedOverlay(), QStringLiteral("再练一次"));
    QCOMPARE(_screenHost->store().records().size(), 1);
    QCOMPARE(_screenHost->store().records().first().characters, 0);
  }

  void nextLessonOrOnlyAgain() {
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::keyboard);
    QVERIFY(lessons.size() >= 2);
    open(lessons.first());
    finishByHand();
    clickButton(_screen->finishedOverlay(), QStringLiteral("下一课"));
    QCOMPARE(_routes.size(), 1);
    QCOMPARE(std::get<PracticeRoute>(_routes.first()).lessonID, lessons.at(1)->id);

    // The last lesson has none after it, so the card must leave out 下一课 altogether. _routes still
    // holds the route from the first half, which is why the last entry is read below.
    open(lessons.last());
    finishByHand();
    QVERIFY(findButton(_screen->finishedOverlay(), QStringLiteral("下一课")) == nullptr);
    QVERIFY(findButton(_screen->finishedOverlay(), QStringLiteral("再练一次")) != nullptr);
    clickButton(_screen->finishedOverlay(), QStringLiteral("返回课程"));
    QCOMPARE(std::get<PickerRoute>(_routes.last()).mode, PracticeMode::keyboard);
  }

  void clickingAHeaderButtonKeepsTyping() {
    open(englishLesson());
    type("A");
    IconBtn* keyboardToggle = nullptr;
    for (IconBtn* button : _screen->findChildren<IconBtn*>()) {
      // The button has no name of its own to search by, so it is found by its tooltip, which reads
      // this way while the keyboard is shown.
      if (button->toolTip() == QStringLiteral("隐藏虚拟键盘")) {
        keyboardToggle = button;
      }
    }
    QVERIFY(keyboardToggle != nullptr);
    QTest::mouseClick(keyboardToggle, Qt::LeftButton);
    QVERIFY(!_screenHost->store().showKeyboard());
    // The click must not leave the focus on the button, or the next letter would not reach the
    // lesson.
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
    type("b");
    QCOMPARE(_screen->session().index(), 2);
  }

 private:
  void open(LessonPtr lesson) {
    // The old screen is destroyed first. Assignment alone would build the new one while the old
    // one still stood under the same root, with both tied to the same store and sound service.
    _screen.reset();
    _screen = std::make_unique<PracticeScreen>(
        std::move(lesson), [this](const AppRoute& route) { _routes.append(route); }, _screenHost->root(),
        &_clock, _sound.get());
    _screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    _screen->show();
    // Widgets receive the keyboard focus reliably only in a window that is on show, so the test
    // waits for the window and then for the key capture to take the focus.
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    QTRY_VERIFY(_screen->keyboardFocus()->hasFocus());
  }

  // Keys go to whatever has the focus, as a learner's would, so an open card receives them instead
  // of the lesson. The key capture is the fallback when the application reports no focus widget.
  QWidget* focusWidget() const {
    QWidget* widget = QApplication::focusWidget();
    return widget != nullptr ? widget : _screen->keyboardFocus();
  }

  // What follows a key's own repaint (prompt, keyboard, figures) is posted to the screen:
  // handled here after each key, as the event loop does between a learner's keys.
  void type(const QString& text) {
    for (const QChar c : text) {
      QTest::keyClicks(focusWidget(), QString(c));
      QCoreApplication::sendPostedEvents(_screen.get());
    }
  }

  // Types every unit's key as a learner would, through the key capture.
  void typeToTheEnd() {
    for (const PracticeUnit& unit : _screen->lesson().units) {
      // The session is asked again before each unit, so no key is sent once it has finished, when
      // the result card would receive it.
      if (unit.req() && !_screen->session().finished()) {
        type(*unit.req());
      }
    }
  }

  // Gives the session its input directly, without key events. It suits tests that need a finished
  // lesson and are not about the keys themselves.
  void finishByHand() {
    for (const PracticeUnit& unit : _screen->lesson().units) {
      if (unit.req() && !_screen->session().finished()) {
        _screen->session().input(*unit.req());
      }
    }
    QVERIFY(_screen->session().finished());
  }

  static QAbstractButton* findButton(QWidget* within, const QString& label) {
    if (within == nullptr) {
      return nullptr;
    }
    // The search takes in hidden buttons too and compares the whole label, so a result says that
    // the button exists, not that it can be seen.
    for (QAbstractButton* button : within->findChildren<QAbstractButton*>()) {
      if (button->text() == label) {
        return button;
      }
    }
    return nullptr;
  }

  static void clickButton(QWidget* within, const QString& label) {
    QAbstractButton* button = findButton(within, label);
    QVERIFY2(button != nullptr, qPrintable(label));
    // click() is not a key event, so a button of the result card can be pressed this way without
    // first letting the quiet time pass.
    button->click();
  }

  ManualClock _clock;
  QTemporaryDir _assets;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
  std::unique_ptr<SoundService> _sound;
  QStringList _plays;
  QList<AppRoute> _routes;
  // Declared last and so destroyed first, before the sound service, the host and the clock it was
  // built with.
  std::unique_ptr<PracticeScreen> _screen;
};

QTEST_MAIN(TestPracticeScreen)
#include "test_practice_screen.moc"
