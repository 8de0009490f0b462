// 双拼入门 in the running application: the reading library's tab lists the course of the
// chosen scheme, its button opens the first lesson not yet mastered from the keyboard,
// the lesson is typed in the course's scheme even while the settings choose full pinyin,
// typed start to finish it stores one Chinese record under its id, "下一课" goes on in the
// course and "返回" comes back to the course's tab.
#include <QAbstractButton>
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/common/primary_button.h"
#include "controls/common/text_line.h"
#include "controls/library/dynasty_chip.h"
#include "controls/library/library_tab_button.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/overlay_panel.h"
#include "controls/practice/prompt_bar.h"
#include "controls/practice/virtual_keyboard.h"
#include "data/catalog.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "engine/typing_session.h"
#include "screens/chinese_library_screen.h"
#include "screens/practice_screen.h"
#include "screens/root_shell.h"
#include "screens/shuangpin_course_page.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/test_support.h"
#include "theme.h"
#include "typeloom_app.h"

class TestShuangpinCourse : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // The catalog is one instance for the process, loaded once here and used by each init().
    // Animations are off so that tests can read the new screen right after a click.
    Catalog::load({testsupport::sourceAssetsPath()});
    Theme::instance().setAnimationsEnabled(false);
  }

  void init() {
    // A new folder for each test, so nothing stored by one reaches the next and settings need not
    // be put back.
    _dir = std::make_unique<QTemporaryDir>();
    _store = std::make_unique<AppStore>(_clock, _dir->path());
    _store->load(Catalog::instance());
    _app = std::make_unique<TypeloomApp>(*_store);
    _app->resize(1280, 760);
    _app->show();
    QVERIFY(QTest::qWaitForWindowExposed(_app.get()));
  }

  void cleanup() {
    // Opposite to init(): the application refers to the store, and the store works in the folder.
    _app.reset();
    _store.reset();
    _dir.reset();
  }

  void libraryTabShowsTheChosenSchemesCourse() {
    _store->setShuangpinSchemeName(QStringLiteral("ziranma"));
    ShuangpinCoursePage* page = openCourse();
    QCOMPARE(page->schemeId(), QStringLiteral("ziranma"));
    QCOMPARE(page->lessonCards().size(), shuangpinCourse("ziranma")->lessons().size());
    QVERIFY(page->schemeChips().at(2)->isChecked());
    // No lesson is mastered in the fresh store, so the course begins at lesson 1.
    QCOMPARE(page->continueButton()->label(), QStringLiteral("从第 1 课开始"));
    QVERIFY(page->continueButton()->accessibleName().contains(QStringLiteral("自然码 第 1 课")));

    page->schemeChips().at(1)->click();  // another scheme's course; the setting stays
    QCOMPARE(page->schemeId(), QStringLiteral("weiruan"));
    QVERIFY(page->schemeChips().at(1)->isChecked());
    QVERIFY(!page->schemeChips().at(2)->isChecked());
    QCOMPARE(_store->shuangpinScheme(), QStringLiteral("ziranma"));
    // The input line names the scheme of the settings, so it still says 自然码 while the course shown
    // is weiruan.
    QVERIFY(page->inputLine()->text().contains(QStringLiteral("自然码")));
  }

  // Full pinyin chosen: the course shown is 小鹤双拼's and its lesson is typed in it.
  void courseLessonTypedToTheEndStoresOneRecord() {
    QCOMPARE(_store->shuangpinScheme(), QStringLiteral("quanpin"));
    ShuangpinCoursePage* page = openCourse();
    QCOMPARE(page->schemeId(), QStringLiteral("xiaohe"));
    page->continueButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->continueButton(), Qt::Key_Return);

    auto* practice = qobject_cast<PracticeScreen*>(shell()->currentScreen());
    QVERIFY(practice != nullptr);
    // The id joins "sp", the scheme and a two-digit lesson number; the next lesson is therefore
    // sp-xiaohe-02.
    QCOMPARE(practice->lesson().id, QStringLiteral("sp-xiaohe-01"));
    QTRY_VERIFY(practice->keyboardFocus()->hasFocus());
    // Under full pinyin this key has no note, so finding one shows that the keyboard follows the
    // lesson and not the setting.
    QVERIFY(!practice->virtualKeyboard()->keyNote(QStringLiteral("v")).isEmpty());
    for (QWidget* child : practice->findChildren<QWidget*>()) {
      QVERIFY(child->accessibleName() != QStringLiteral("用输入法练习"));
    }
    const ShuangpinScheme& xiaohe = *shuangpinScheme(QStringLiteral("xiaohe"));
    const LessonData& lesson = practice->lesson();
    const PracticeUnit& first = lesson.units.first();
    // The expected keys come from the scheme's own table, not from a literal. req() is a pointer
    // that can be null, so this line needs a lesson whose first unit is typed.
    QCOMPARE(practice->promptBar()->promptRest(), *xiaohe.code(*first.req()));

    for (const PracticeUnit& unit : lesson.units) {
      // Units without a req(), such as a punctuation mark, are passed over by the session and get
      // no keys; a key sent for one would land on the next unit and count as an error.
      if (unit.req() != nullptr) {
        QTest::keyClicks(QApplication::focusWidget(), *xiaohe.code(*unit.req()));
      }
    }
    QVERIFY(practice->session().finished());
    QCOMPARE(_store->records().size(), 1);
    const PracticeRecord& record = _store->records().first();
    QCOMPARE(record.lessonID, QStringLiteral("sp-xiaohe-01"));
    QCOMPARE(record.mode, PracticeMode::chinese);
    QCOMPARE(record.characters, lesson.characterCount());
    QCOMPARE(record.errors, 0);
    QVERIFY(_store->lessonProgress().find(QStringLiteral("sp-xiaohe-01")) != nullptr);

    clickButton(practice->finishedOverlay(), QStringLiteral("下一课"));
    // The click changed the screen, so `practice` is fetched again; `lesson` and `first` above
    // belong to the former screen and are not to be used from here on.
    practice = qobject_cast<PracticeScreen*>(shell()->currentScreen());
    QVERIFY(practice != nullptr);
    QCOMPARE(practice->lesson().id, QStringLiteral("sp-xiaohe-02"));
    // Opening the next lesson stores nothing: the one record is still that of the finished lesson.
    QCOMPARE(_store->records().size(), 1);
  }

  void backLeadsToTheCourse() {
    shell()->navigate(PracticeRoute{PracticeMode::chinese, QStringLiteral("sp-weiruan-03")});
    auto* practice = qobject_cast<PracticeScreen*>(shell()->currentScreen());
    QVERIFY(practice != nullptr);
    clickButton(practice, QStringLiteral("返回课程列表"));
    auto* library = qobject_cast<ChineseLibraryScreen*>(shell()->currentScreen());
    QVERIFY(library != nullptr);
    QCOMPARE(library->tab(), ChineseTab::shuangpin);
  }

 private:
  RootShell* shell() { return _app->shell(); }

  ShuangpinCoursePage* openCourse() {
    shell()->navigate(PickerRoute{PracticeMode::chinese});
    auto* library = qobject_cast<ChineseLibraryScreen*>(shell()->currentScreen());
    if (library == nullptr)
      return nullptr;
    library->tabButton(ChineseTab::shuangpin)->click();
    return library->shuangpinCoursePage();
  }

  static void clickButton(QWidget* within, const QString& label) {
    for (QAbstractButton* button : within->findChildren<QAbstractButton*>()) {
      // Text or accessible name may match. The loop is left right after the click, since that can
      // replace the screen and delete buttons still in the list.
      if (button->text() == label || button->accessibleName() == label) {
        button->click();
        return;
      }
    }
    // Records the failure for the running test but leaves just this helper; the calling test goes
    // on.
    QFAIL(qPrintable(label));
  }

  ManualClock _clock;
  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<AppStore> _store;
  std::unique_ptr<TypeloomApp> _app;
};

QTEST_MAIN(TestShuangpinCourse)
#include "test_shuangpin_course_page.moc"
