// The application root and its shell: routes with their keys and titles, the
// lesson fallback, keeping a screen for the same key, the cross-fade, and the store's
// skin, appearance and text scale reaching the theme.
#include <QAbstractButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantAnimation>

#include "controls/shell/app_title_bar.h"
#include "controls/shell/sidebar.h"
#include "controls/shell/sidebar_item.h"
#include "data/catalog.h"
#include "routes.h"
#include "screens/chinese_library_screen.h"
#include "screens/practice_screen.h"
#include "screens/root_shell.h"
#include "services/clock.h"
#include "services/system_appearance.h"
#include "services/window_controls.h"
#include "store/app_store.h"
#include "support/test_support.h"
#include "theme.h"
#include "theme/tokens.h"
#include "typeloom_app.h"

// Drives a real application widget over a store kept in a temporary folder and checks what a user
// would meet after a route or store change. Tests go in through the shell, the sidebar, a button
// or the store, and read the outcome back from the shell, the theme or the text scaler. Folder,
// store and app are rebuilt around each test function and each data row. The catalogue, the theme
// and the desktop's text scale are shared by the whole process, so tests that override the
// system's dark setting or the desktop's text size undo that before they end.
Q_DECLARE_METATYPE(AppRoute)

class TestRootShell : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once, before the first init(), which needs the catalogue. Pinning the system to light
  // keeps results independent of the desktop's own setting. Switching animations off does not
  // remove the shell's cross-fade: newKeyCrossFades() still expects one.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    Theme::instance().setAnimationsEnabled(false);
    Theme::instance().setSystemDarkOverride(false);
  }

  // The order matters: the store needs the folder's path, and the app is built on a reference to a
  // store that has already loaded.
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _store = std::make_unique<AppStore>(_clock, _dir->path());
    _store->load(Catalog::instance());
    _app = std::make_unique<TypeloomApp>(*_store);
    _app->resize(1280, 720);
    _app->show();
  }
  // Goes in the reverse order of init(), so the app never outlives the store it refers to, and the
  // folder is deleted from disk last.
  void cleanup() {
    _app.reset();
    _store.reset();
    _dir.reset();
  }

  // A key joins the kind of route with its parameters, so words and lesson w-1 give
  // "practice-words-w-1". The picker of free typing and free typing itself share a title, and only
  // their keys tell them apart.
  void keysAndTitles_data() {
    QTest::addColumn<AppRoute>("route");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("title");
    QTest::newRow("home") << AppRoute(HomeRoute{}) << "home"
                          << "首页";
    QTest::newRow("picker") << AppRoute(PickerRoute{PracticeMode::words}) << "picker-words"
                            << "英文单词";
    QTest::newRow("picker of free") << AppRoute(PickerRoute{PracticeMode::free}) << "picker-free"
                                    << "自由打字";
    QTest::newRow("practice") << AppRoute(PracticeRoute{PracticeMode::words, "w-1"})
                              << "practice-words-w-1"
                              << "英文单词 · 练习";
    QTest::newRow("free typing") << AppRoute(FreeTypingRoute{}) << "free-typing"
                                 << "自由打字";
    QTest::newRow("game") << AppRoute(GameRoute{GameKind::tiles}) << "game-tiles"
                          << "词块消消乐";
    QTest::newRow("stats") << AppRoute(StatsRoute{}) << "stats"
                           << "成绩统计";
    QTest::newRow("settings") << AppRoute(SettingsRoute{}) << "settings"
                              << "设置";
  }
  // Checks each row twice: first the free functions alone, then the shell after navigating, so a
  // shell that shows something other than what the functions return fails here.
  void keysAndTitles() {
    QFETCH(AppRoute, route);
    QFETCH(QString, key);
    QFETCH(QString, title);
    QCOMPARE(routeKey(route), key);
    QCOMPARE(titleForRoute(route), title);
    RootShell* shell = _app->shell();
    shell->navigate(route);
    QCOMPARE(shell->currentRouteKey(), key);
    QCOMPARE(shell->titleBar()->title(), title);
  }

  void startsAtHome() {
    RootShell* shell = _app->shell();
    QCOMPARE(shell->titleBar()->title(), QStringLiteral("首页"));
    QCOMPARE(shell->currentRouteKey(), QStringLiteral("home"));
    QCOMPARE(shell->currentScreen()->objectName(), QStringLiteral("home"));
    QVERIFY(shell->sidebar()->items().first()->isSelected());
  }

  // Takes the lesson from the loaded catalogue, because an id that is not there would bring up the
  // picker instead of a practice screen.
  void sameRouteKeepsTheScreen() {
    RootShell* shell = _app->shell();
    const LessonPtr lesson = Catalog::instance().lessonsFor(PracticeMode::words).first();
    shell->navigate(PickerRoute{PracticeMode::words});
    shell->navigate(PracticeRoute{PracticeMode::words, lesson->id});
    QCOMPARE(shell->currentRouteKey(), QStringLiteral("practice-words-") + lesson->id);
    QCOMPARE(shell->titleBar()->title(), QStringLiteral("英文单词 · 练习"));
    // Kept for its address: the comparisons below ask for the very same widget, not just one that
    // looks alike.
    QWidget* screen = shell->currentScreen();
    shell->navigate(PracticeRoute{PracticeMode::words, lesson->id});
    QCOMPARE(shell->currentScreen(), screen);
    _store->setShowPinyin(!_store->showPinyin());  // a store change: same key, same screen
    QCOMPARE(shell->currentScreen(), screen);
  }

  // Only the screen falls back. The route stays as asked, so the title bar still names practice
  // while the library is on show.
  void missingLessonFallsBackToPicker() {
    RootShell* shell = _app->shell();
    shell->navigate(
        PracticeRoute{PracticeMode::chinese, QStringLiteral("custom-1700000000000000")});
    QVERIFY(qobject_cast<ChineseLibraryScreen*>(shell->currentScreen()) != nullptr);
    QCOMPARE(shell->titleBar()->title(), QStringLiteral("中文拼音 · 练习"));
    shell->navigate(PickerRoute{PracticeMode::chinese});
    QVERIFY(qobject_cast<ChineseLibraryScreen*>(shell->currentScreen()) != nullptr);
    // Chinese falls back to its own library screen; keyboard mode gets a picker recognised by its
    // object name.
    shell->navigate(PracticeRoute{PracticeMode::keyboard, QStringLiteral("no-such-lesson")});
    QCOMPARE(shell->currentScreen()->objectName(), QStringLiteral("picker-keyboard"));
  }

  void deletedArticleTurnsPracticeIntoPicker() {
    RootShell* shell = _app->shell();
    CustomArticle article;
    article.id = QStringLiteral("1700000000000001");
    article.title = QStringLiteral("我的文章");
    article.text = QStringLiteral("春眠不觉晓");
    article.createdAt = article.updatedAt = 1'700'000'000'000'001;
    _store->saveArticle(article);
    // The store's article id gains the prefix "custom-" to become a lesson id, here
    // "custom-1700000000000001".
    shell->navigate(PracticeRoute{PracticeMode::chinese, QStringLiteral("custom-") + article.id});
    auto* practice = qobject_cast<PracticeScreen*>(shell->currentScreen());
    QVERIFY(practice != nullptr);
    QCOMPARE(practice->lesson().id, QStringLiteral("custom-") + article.id);
    // No navigate() follows: the store's change alone must replace the screen, and before this
    // call returns, since no events are processed before the checks.
    _store->deleteArticle(article.id);
    QVERIFY(qobject_cast<ChineseLibraryScreen*>(shell->currentScreen()) != nullptr);
    QVERIFY(!shell->isCrossFading());
  }

  // Moves the animation by hand with setCurrentTime(), so the test neither waits nor depends on
  // the machine's speed.
  void newKeyCrossFades() {
    RootShell* shell = _app->shell();
    QWidget* before = shell->currentScreen();
    shell->navigate(StatsRoute{});
    QVERIFY(shell->currentScreen() != before);
    QVERIFY(shell->isCrossFading());
    QCOMPARE(shell->crossFade()->duration(), 160);
    // The pair is outgoing first, incoming second: at time 0 the old screen is still fully opaque.
    QCOMPARE(shell->crossFadeOpacities(), std::make_pair(1.0, 0.0));
    // Half-way the new screen, easing out, is mostly in; the old one, easing in, mostly out.
    shell->crossFade()->setCurrentTime(80);
    const auto [outgoing, incoming] = shell->crossFadeOpacities();
    // A linear fade would give 0.5 and 0.5 at 80 of 160 ms, so these bounds fail unless both
    // curves are eased.
    QVERIFY(incoming > 0.6 && outgoing < 0.4);
    shell->crossFade()->setCurrentTime(160);
    QVERIFY(!shell->isCrossFading());
    // The key is already "stats", so no second fade may start.
    shell->navigate(StatsRoute{});
    QVERIFY(!shell->isCrossFading());
  }

  void sidebarNavigates() {
    RootShell* shell = _app->shell();
    const QList<SidebarItem*>& items = shell->sidebar()->items();
    for (int i = 0; i < items.size(); ++i) {
      // Clicks 3 pixels from the left edge at mid-height, so the item has to react near its border
      // and not just on its text.
      QTest::mouseClick(items[i], Qt::LeftButton, {}, QPoint(3, items[i]->height() / 2));
      // Items and sidebarEntries() are matched by index, so both lists must keep the same order.
      QCOMPARE(shell->route(), sidebarEntries()[i].opens);
      QCOMPARE(shell->titleBar()->title(), titleForRoute(sidebarEntries()[i].opens));
      for (int j = 0; j < items.size(); ++j) {
        // Checks all the items after each click, so a former selection that stays lit is caught
        // too.
        QCOMPARE(items[j]->isSelected(), i == j);
      }
    }
  }

  void storeChoicesReachTheTheme() {
    _store->setSkinId(QStringLiteral("cute"));
    QCOMPARE(ThemeTokens::activeSkinID(), QStringLiteral("cute"));
    // The value reads alpha, red, green, blue: FF is opaque, then 45, 9D and E9.
    QCOMPARE(ThemeTokens::accent().rgba(), 0xFF459DE9u);
    // The system is pinned to light here, so a dark theme shows that the explicit choice wins over
    // it.
    _store->setAppearanceModeName(QStringLiteral("dark"));
    QVERIFY(Theme::instance().isDark());
    QCOMPARE(Theme::instance().palette().background.rgba(), 0xFF0F1824u);
    _store->setAppearanceModeName(QStringLiteral("system"));
    QVERIFY(!Theme::instance().isDark());
    Theme::instance().setSystemDarkOverride(true);  // the platform turns dark
    QVERIFY(Theme::instance().isDark());
    Theme::instance().setSystemDarkOverride(false);
    // The active skin lives in the shared theme and would otherwise carry over into later tests.
    _store->setSkinId(QStringLiteral("default"));
  }

  void interfaceTextScale() {
    QCOMPARE(_app->textScaler()->textScaleFactor(), 1.0);
    const TextScalerPtr before = _app->textScaler();
    _store->setShowPinyin(!_store->showPinyin());
    // Compares the pointers, not the factors: an unrelated store change must not hand out a new
    // scaler.
    QCOMPARE(_app->textScaler(), before);  // unchanged scale: the same scaler stays
    _store->setInterfaceTextScale(1.25);
    QCOMPARE(_app->textScaler()->textScaleFactor(), 1.25);
    QCOMPARE(textScalerOf(_app->shell()->titleBar())->textScaleFactor(), 1.25);
    // The desktop's text size multiplies in, and a change of it applies at once.
    SystemAppearance::instance().setTextScale(1.5);
    // 1.25 from the store times 1.5 from the desktop is 1.875, so a size of 10 becomes 18.75
    // below.
    QCOMPARE(_app->textScaler()->textScaleFactor(), 1.875);
    QCOMPARE(textScalerOf(_app->shell()->titleBar())->scale(10), 18.75);
    // An empty value withdraws the override, which leaves the store's 1.25 alone.
    SystemAppearance::instance().setTextScale(std::nullopt);
    QCOMPARE(_app->textScaler()->textScaleFactor(), 1.25);
  }

  void themeButtonLeavesFollowSystem() {
    // Set before the mode becomes "system", so the theme is dark when the button is looked up and
    // its tooltip offers light.
    Theme::instance().setSystemDarkOverride(true);
    _store->setAppearanceModeName(QStringLiteral("system"));
    auto* button = _app->findChild<QAbstractButton*>(QStringLiteral("themeButton"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), QStringLiteral("切换到浅色"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(_store->appearanceMode(), QStringLiteral("light"));
    QCOMPARE(button->toolTip(), QStringLiteral("切换到深色"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click stores "dark" and not "system": once used, the button only moves between
    // the two explicit modes here.
    QCOMPARE(_store->appearanceMode(), QStringLiteral("dark"));
    Theme::instance().setSystemDarkOverride(false);
  }

  void windowButtonsInertUnderTests() {
    auto* maximize = _app->findChild<QAbstractButton*>(QStringLiteral("maximizeButton"));
    QVERIFY(maximize != nullptr);
    QCOMPARE(maximize->toolTip(), QStringLiteral("最大化"));
    QTest::mouseClick(maximize, Qt::LeftButton);
    QVERIFY(!_app->window()->isMaximized());
    // Even after an explicit initialize() the controls must report themselves unavailable, which
    // is why the click above left the window as it was.
    WindowControls::instance().initialize();
    QVERIFY(WindowControls::instance().isUnavailable());
    QVERIFY(!WindowControls::instance().isMaximized());
  }

 private:
  // Declared ahead of the store that uses it, so it is destroyed after it. It is not renewed by
  // init().
  ManualClock _clock;
  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<AppStore> _store;
  std::unique_ptr<TypeloomApp> _app;
};

QTEST_MAIN(TestRootShell)
#include "test_root_shell.moc"
