// The mistake notebook where the learner meets it: a wrong key on 静 in a Chinese lesson
// puts 静 (jìng) in the notebook; "练习错题" opens the review on the practice screen,
// recorded in the Chinese mode, and three clean review runs empty the notebook without
// taking the screen away; entries are deleted or marked as known from the keyboard and
// the notebook is cleared after a confirmation; the statistics screen's card and the
// sidebar lead to it.

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/common/capsule_button.h"
#include "controls/common/confirm_dialog.h"
#include "controls/common/icon_btn.h"
#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/segmented_control.h"
#include "controls/common/tap_button.h"
#include "controls/mistakes/mistake_row.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/overlay_panel.h"
#include "controls/shell/sidebar.h"
#include "controls/shell/sidebar_item.h"
#include "controls/stats/mistakes_card.h"
#include "data/catalog.h"
#include "engine/key_tally.h"
#include "engine/mistake_tally.h"
#include "engine/typing_session.h"
#include "screens/mistakes_screen.h"
#include "screens/practice_screen.h"
#include "screens/root_shell.h"
#include "screens/stats_screen.h"
#include "services/clock.h"
#include "services/sound_service.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "typeloom_app.h"

namespace {

// A key is made of script, text and the letters to type, without tone marks; the marked pinyin is
// passed separately. These must match what the practice screen builds from a unit, or find()
// returns null: kJing pairs with the 静 unit of quietLesson().
const MistakeKey kJing{GameScript::chinese, QStringLiteral("静"), QStringLiteral("jing")};
const MistakeKey kXin{GameScript::chinese, QStringLiteral("心"), QStringLiteral("xin")};
const MistakeKey kCat{GameScript::english, QStringLiteral("cat"), QStringLiteral("cat")};

// Accepts any source and plays nothing, so the practice screen can be given a working SoundService
// without sound.
class SilentPlayer final : public SoundPlayer {
 public:
  void setVolume(double /*volume*/) override {}
  bool setSource(const QString& /*path*/) override { return true; }
  void stop() override {}
  void resume() override {}
};

// The second field of a unit is what must be typed and the third is the pinyin with its tone mark.
// A clean run is therefore "anjing", while the notebook entry is expected to show jìng.
LessonPtr quietLesson() {
  const QList<PracticeUnit> units{PracticeUnit{QStringLiteral("安"), QStringLiteral("an"), QStringLiteral("ān"), false},
                                  PracticeUnit{QStringLiteral("静"), QStringLiteral("jing"), QStringLiteral("jìng"), false}};
  return std::make_shared<const LessonData>(QStringLiteral("zh-quiet"), PracticeMode::chinese,
                                            QStringLiteral("安静"), QString(), 1,
                                            QStringLiteral("安静"), units);
}

// Returns the first match not hidden within `screen`, or null. isVisibleTo() asks whether the
// child would show if the screen did, so this also works in tests that never show the window.
template <class T>
T* shownChild(QWidget* screen, const QString& name = {}) {
  for (T* child : screen->findChildren<T*>(name)) {
    if (child->isVisibleTo(screen))
      return child;
  }
  return nullptr;
}

// Compares the text alone, not script or reading, so it suits notebooks where no two entries share
// a text. A row that still exists but is hidden counts as gone.
MistakeRow* rowOf(QWidget* screen, const QString& text) {
  for (MistakeRow* row : screen->findChildren<MistakeRow*>()) {
    if (row->isVisibleTo(screen) && row->entry().text == text)
      return row;
  }
  return nullptr;
}

QAbstractButton* buttonLabelled(QWidget* within, const QString& label) {
  for (QAbstractButton* button : within->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(within) && button->text() == label)
      return button;
  }
  return nullptr;
}

// Must be called before the click that opens the dialog, because that click does not return until
// the dialog is answered. The timer fires when events are next processed, so nothing that
// processes events may come between the two; otherwise no dialog is visible yet and the test
// fails.
void answerNextQuestion(std::function<QAbstractButton*(ConfirmDialog*)> pick) {
  QTimer::singleShot(0, [pick] {
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* dialog = qobject_cast<ConfirmDialog*>(widget); dialog && dialog->isVisible()) {
        QTest::mouseClick(pick(dialog), Qt::LeftButton);
        // Leaves at once, because answering the dialog may destroy widgets that the rest of the
        // list still points to.
        return;
      }
    }
    QFAIL("no confirmation shown");
  });
}

}  // namespace

// Each test gets a new host, and with it an empty notebook. Screens and apps are locals of the
// tests, so they are gone before cleanup() destroys the host whose root and store they use.
class TestMistakesScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void init() { _host = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1280, 800)); }
  void cleanup() { _host.reset(); }

  void wrongKeyOnJingInAChineseLessonAddsIt() {
    // Declared before the screen, which receives its address, so that it is destroyed after it.
    SoundService sound(_clock, [](const QString&) { return std::make_unique<SilentPlayer>(); },
                       _assets.path());
    PracticeScreen screen(quietLesson(), [](const AppRoute&) {}, _host->root(), &_clock, &sound);
    screen.resize(_host->root()->size());
    _host->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_host->root()));
    QTRY_VERIFY(screen.keyboardFocus()->hasFocus());
    // "an" completes 安, then j and i are right and m comes where n is due. The session waits at
    // that letter, and the following n and g finish 静. The entry keeps "jim": the letters right so
    // far plus the wrong key.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("anjimng"));
    QVERIFY(screen.session().finished());
    const MistakeEntry* jing = _host->store().mistakes().find(kJing);
    QVERIFY(jing != nullptr);
    // The tone mark comes from the lesson's unit, as kJing holds just the plain letters.
    QCOMPARE(jing->pinyin, QStringLiteral("jìng"));
    QCOMPARE(jing->count, 1);  // the correct retype after the m took nothing back
    QCOMPARE(jing->typedInstead, QStringList{"jim"});
    QCOMPARE(_host->store().mistakes().entries().size(), 1);  // 安 was typed cleanly
  }

  void threeCleanReviewRunsEmptyTheNotebook() {
    AppStore& store = _host->store();
    MistakeTally run;
    // Puts 静 into the notebook through the store instead of typing a lesson; the key tally stays
    // empty because this test does not look at key statistics.
    run.miss(0, kJing, QStringLiteral("jìng"), QStringLiteral("jim"));
    store.addRecord(PracticeRecord::make(_clock, PracticeMode::chinese, "zh-quiet", "安静", 10, 6, 5, 1),
                    KeyTally(), run);
    TypeloomApp app(store);
    app.resize(1280, 800);
    RootShell* shell = app.shell();
    shell->navigate(MistakesRoute{});
    QCOMPARE(shell->currentRouteKey(), QStringLiteral("mistakes"));
    auto* notebook = qobject_cast<MistakesScreen*>(shell->currentScreen());
    QVERIFY(notebook != nullptr);
    shownChild<PrimaryButton>(notebook, QStringLiteral("reviewChinese"))->click();

    // The click has navigated, so the current screen is fetched again; `notebook` is not used
    // after this point.
    auto* practice = qobject_cast<PracticeScreen*>(shell->currentScreen());
    QVERIFY(practice != nullptr);
    QCOMPARE(practice->lesson().id, kMistakeReviewChineseID);
    QCOMPARE(practice->lesson().mode, PracticeMode::chinese);
    QCOMPARE(practice->lesson().units.first().py() ? *practice->lesson().units.first().py() : QString(),
             QStringLiteral("jìng"));
    // The review runs on the practice screen, yet the sidebar keeps the notebook's entry selected.
    QVERIFY(shell->sidebar()->items().at(selectedSidebarEntry(MistakesRoute{}))->isSelected());
    // Three is the number of clean runs an entry needs by default. After the first and second runs
    // 静 must still be there, and the third takes it out. A finished session accepts a new run
    // through restart(), which is harmless before the first.
    for (int i = 1; i <= 3; ++i) {
      practice->restart();
      // Four letters finish the run, which also shows that the review holds 静 and nothing else.
      for (const QChar c : QStringLiteral("jing")) practice->session().input(QString(c));
      QVERIFY(practice->session().finished());
      QCOMPARE(store.records().first().mode, PracticeMode::chinese);
      QCOMPARE(store.records().first().lessonID, kMistakeReviewChineseID);
      QCOMPARE(store.mistakes().isEmpty(), i == 3);
    }
    QCOMPARE(store.mistakes().learned(), 1);
    // The review stays on screen with its result although its entries have left.
    QCOMPARE(shell->currentScreen(), practice);
    QVERIFY(practice->finishedOverlay() != nullptr && practice->finishedOverlay()->isVisibleTo(practice));
    buttonLabelled(practice->finishedOverlay(), QStringLiteral("返回课程"))->click();
    // Leaving the review leads back to the notebook, although the button speaks of lessons and the
    // record is a Chinese one.
    QCOMPARE(shell->currentRouteKey(), QStringLiteral("mistakes"));
  }

  void entriesAreDeletedMarkedKnownAndCleared() {
    AppStore& store = _host->store();
    MistakeTally run;
    // One entry for each way out of the notebook: 静 is deleted, 心 is marked as known and cat goes
    // when all is cleared. cat is English and has no pinyin, hence the empty string.
    run.miss(0, kJing, QStringLiteral("jìng"), QStringLiteral("jim"));
    run.miss(1, kXin, QStringLiteral("xīn"), QStringLiteral("xn"));
    run.miss(2, kCat, QString(), QStringLiteral("cz"));
    store.addRecord(PracticeRecord::make(_clock, PracticeMode::chinese, "zh-1", "课", 10, 6, 5, 1),
                    KeyTally(), run);
    MistakesScreen screen([](const AppRoute&) {}, _host->root());
    screen.resize(_host->root()->size());
    _host->root()->show();
    // setFocus() further down takes real effect only in an active window.
    QApplication::setActiveWindow(_host->root());
    QVERIFY(QTest::qWaitForWindowActive(_host->root()));

    MistakeRow* jing = rowOf(&screen, QStringLiteral("静"));
    QVERIFY(jing != nullptr);
    QCOMPARE(jing->accessibleName(), QStringLiteral("静 jìng"));
    // The description is checked at its start and its end; the part that follows 最近 is left
    // uncompared.
    QVERIFY(jing->accessibleDescription().startsWith(QStringLiteral("错 1 次 · 最近 ")));
    QVERIFY(jing->accessibleDescription().endsWith(QStringLiteral("，敲成 jim")));
    QCOMPARE(jing->deleteButton()->accessibleName(), QStringLiteral("删除 静"));
    QTest::mouseClick(jing->deleteButton(), Qt::LeftButton);
    QVERIFY(store.mistakes().find(kJing) == nullptr);
    // Searched for again instead of asking `jing`, since the row may no longer exist once its
    // entry is deleted.
    QVERIFY(rowOf(&screen, QStringLiteral("静")) == nullptr);

    // From the keyboard: the focused button acts on Space.
    IconBtn* known = rowOf(&screen, QStringLiteral("心"))->knownButton();
    known->setFocus(Qt::TabFocusReason);
    QTest::keyClick(known, Qt::Key_Space);
    QVERIFY(store.mistakes().find(kXin) == nullptr);
    // One, not two: marking 心 as known counts as learned, while deleting 静 did not.
    QCOMPARE(store.mistakes().learned(), 1);

    // A function and not a stored pointer, because the button has to be looked up afresh after
    // each change; once the notebook is empty it finds none.
    auto clear = [&screen] { return shownChild<CapsuleButton>(&screen, QStringLiteral("clearMistakes")); };
    // Cancelling comes first, while cat is still there to prove that nothing was cleared; the same
    // click is then confirmed.
    answerNextQuestion([](ConfirmDialog* dialog) { return dialog->cancelButton(); });
    QTest::mouseClick(clear(), Qt::LeftButton);
    QVERIFY(store.mistakes().find(kCat) != nullptr);
    answerNextQuestion([](ConfirmDialog* dialog) { return dialog->confirmButton(); });
    QTest::mouseClick(clear(), Qt::LeftButton);
    QVERIFY(store.mistakes().isEmpty());
    QVERIFY(clear() == nullptr);
    QVERIFY(shownChild<QWidget>(&screen, QStringLiteral("noMistakes")) != nullptr);
  }

  void theRunsToLeaveAreChosenOnTheScreen() {
    MistakesScreen screen([](const AppRoute&) {}, _host->root());
    auto* choice = shownChild<SegmentedControl>(&screen, QStringLiteral("runsChoice"));
    QCOMPARE(choice->count(), 5);
    // Segments count from 0 and runs from 1, so index 2 means 3 runs, and clicking segment 0 below
    // sets 1 run.
    QCOMPARE(choice->selected(), 2);  // 3 runs unless chosen otherwise
    choice->segment(0)->click();
    QCOMPARE(_host->store().mistakes().runsToLeave(), 1);
    // The control is looked up again, so the check holds even if the screen rebuilt it after the
    // change.
    QCOMPARE(shownChild<SegmentedControl>(&screen, QStringLiteral("runsChoice"))->selected(), 0);
  }

  void statsCardOpensTheNotebook() {
    MistakeTally run;
    run.miss(0, kCat, QString(), QStringLiteral("cz"));
    // This call passes the mistake tally with no key tally before it. Its single entry is English,
    // so the card's text names no Chinese count.
    _host->store().addRecord(
        PracticeRecord::make(_clock, PracticeMode::words, "w-1", "词", 10, 6, 5, 1), run);
    QList<AppRoute> routes;
    StatsScreen screen(_host->root(), [&routes](const AppRoute& route) { routes << route; });
    auto* card = shownChild<MistakesCard>(&screen, QStringLiteral("mistakesCard"));
    QVERIFY(card != nullptr);
    QCOMPARE(card->accessibleDescription(), QStringLiteral("英文 1 个待复习"));
    card->activate();
    QCOMPARE(routes, QList<AppRoute>{MistakesRoute{}});
  }

 private:
  // Declared before the host, which is built with it, so it is destroyed after it.
  ManualClock _clock;
  QTemporaryDir _assets;
  std::unique_ptr<testsupport::ScreenHost> _host;
};

QTEST_MAIN(TestMistakesScreen)
#include "test_mistakes_screen.moc"
