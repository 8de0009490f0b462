// The sidebar: tints by label, which entry a route selects, the streak card, and the
// hover and selection fills.
#include <QApplication>
#include <QEnterEvent>
#include <QStandardPaths>
#include <QTest>

#include "controls/shell/sidebar.h"
#include "controls/shell/sidebar_item.h"
#include "data/catalog.h"
#include "models/mistake_entry.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme.h"
#include "theme/tokens.h"

// Checks the sidebar on two levels: the functions that map labels to tints and routes to entries,
// by tables of rows, and the built widgets, by records, keys, hover and painted pixels.
// Registering AppRoute as a metatype lets a route be a column of such a table and come back
// through QFETCH. sidebarEntries() is the common reference: selectedSidebarEntry() answers with an
// index into it, and the keyboard test measures focus order and opened routes against it. Each
// widget test builds its own host, so they share only the theme set once at the start.
Q_DECLARE_METATYPE(AppRoute)

class TestSidebar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void tints_data() {
    QTest::addColumn<QString>("label");
    // The hue travels as a name, because the colour itself belongs to the active skin and is
    // looked up when the row runs.
    QTest::addColumn<QString>("hue");
    QTest::newRow("home is green") << "首页"
                                   << "green";
    QTest::newRow("key positions are accent") << "键位练习"
                                              << "accent";
    QTest::newRow("English articles are teal") << "英文文章"
                                               << "teal";
    QTest::newRow("free typing is pink") << "自由打字"
                                         << "pink";
    QTest::newRow("settings are orange") << "设置"
                                         << "orange";
  }
  void tints() {
    QFETCH(QString, label);
    QFETCH(QString, hue);
    const SkinPrimitives& p = ThemeTokens::activePrimitives();
    const QHash<QString, QColor> hues{{"accent", p.accent}, {"teal", p.teal},
                                      {"orange", p.orange}, {"pink", p.pink},
                                      {"indigo", p.indigo}, {"green", p.green}};
    // A hue name missing from the table gives an invalid QColor, so a mistyped row does not match
    // a real tint.
    QCOMPARE(sidebarTint(label), hues.value(hue));
  }

  void selection_data() {
    QTest::addColumn<AppRoute>("route");
    QTest::addColumn<QString>("selected");
    QTest::newRow("home") << AppRoute(HomeRoute{}) << "首页";
    // Practice and picker routes both lead to the entry of their mode; the lesson id plays no part
    // here, unlike in the notebook row below.
    QTest::newRow("practice of English words")
        << AppRoute(PracticeRoute{PracticeMode::words, "w"}) << "英文单词";
    QTest::newRow("picker of articles")
        << AppRoute(PickerRoute{PracticeMode::articles}) << "英文文章";
    // Games are told apart by their kind, since each has an entry of its own; that is also why the
    // picker of the game mode selects none.
    QTest::newRow("mole game only") << AppRoute(GameRoute{GameKind::mole}) << "打地鼠";
    QTest::newRow("free typing") << AppRoute(FreeTypingRoute{}) << "自由打字";
    QTest::newRow("picker of free mode") << AppRoute(PickerRoute{PracticeMode::free}) << "自由打字";
    QTest::newRow("picker of the game mode: none")
        << AppRoute(PickerRoute{PracticeMode::game}) << "";
    QTest::newRow("stats") << AppRoute(StatsRoute{}) << "成绩统计";
    QTest::newRow("settings") << AppRoute(SettingsRoute{}) << "设置";
    QTest::newRow("mistake notebook") << AppRoute(MistakesRoute{}) << "错题本";
    // The mode is Chinese, which alone would select 中文拼音; the reserved lesson id has to win over
    // the mode.
    QTest::newRow("a review of the notebook")
        << AppRoute(PracticeRoute{PracticeMode::chinese, kMistakeReviewChineseID}) << "错题本";
  }
  void selection() {
    QFETCH(AppRoute, route);
    QFETCH(QString, selected);
    const int index = selectedSidebarEntry(route);
    // A negative index means that no entry is selected, and it must not be used to read the list.
    QCOMPARE(index >= 0 ? sidebarEntries()[index].label : QString(), selected);
  }

  void entriesInOrder() {
    QStringList labels;
    for (const SidebarEntry& entry : sidebarEntries()) {
      labels << entry.label;
    }
    // Written out in full to pin both wording and order: the keyboard test compares with
    // sidebarEntries() itself and would follow a change there without failing.
    QCOMPARE(labels,
             (QStringList{"首页", "键位练习", "英文单词", "英文文章", "中文拼音", "自由打字",
                          "落字成词", "极速冲浪", "打地鼠", "词块消消乐", "成绩统计", "错题本", "设置"}));
  }

  void streakCardFollowsRecords() {
    ManualClock clock;
    testsupport::ScreenHost host(clock, QSize(640, 480));
    AppStore& store = host.store();
    QWidget& root = *host.root();
    // On the stack although it has a parent: it is declared after the host, so it is destroyed
    // first and leaves the root before the root deletes its children.
    Sidebar sidebar(HomeRoute{}, {}, &root);
    QCOMPARE(sidebar.streakLines(), (QStringList{"今天开始练习", "每天十分钟就很好"}));
    store.addRecord(
        PracticeRecord::make(clock, PracticeMode::words, "w-1", "单词", 60, 100, 100, 0));
    // Read from the same sidebar object as before, so the card has to follow the store's change
    // without being rebuilt.
    QCOMPARE(sidebar.streakLines(), (QStringList{"连续练习 1 天", "保持手感，别停下来"}));
  }

  // Tab walks the entries top to bottom (the scroll area between them is no stop), and
  // Enter or Space opens the focused one as a click does.
  void keyboardReachesEveryEntry() {
    ManualClock clock;
    testsupport::ScreenHost host(clock, QSize(640, 480));
    QWidget& root = *host.root();
    QList<AppRoute> opened;
    // The callback only collects the routes in the order they were opened; nothing navigates.
    auto* sidebar = new Sidebar(HomeRoute{}, [&](const AppRoute& route) { opened << route; }, &root);
    sidebar->resize(220, 900);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));

    const QList<SidebarItem*> items = sidebar->findChildren<SidebarItem*>();
    // The test goes on to treat items[i] as the widget of entry i, so the counts have to agree
    // first.
    QCOMPARE(items.size(), sidebarEntries().size());
    items.first()->setFocus(Qt::TabFocusReason);
    QStringList reached{items.first()->accessibleName()};
    for (int i = 1; i < items.size(); ++i) {
      // Each Tab goes to whichever widget has the focus now, so one extra stop between the entries
      // would shift the names that follow and fail the comparison.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached << QApplication::focusWidget()->accessibleName();
    }
    QStringList labels;
    for (const SidebarEntry& entry : sidebarEntries()) {
      labels << entry.label;
    }
    QCOMPARE(reached, labels);

    // The loop left the focus on the last entry, so Return opens that one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // 设置
    QTest::keyClick(items[1], Qt::Key_Space);                         // 键位练习
    QCOMPARE(opened.size(), 2);
    QVERIFY(std::holds_alternative<SettingsRoute>(opened[0]));
    QCOMPARE(opened[1], sidebarEntries()[1].opens);
  }

  void hoverAndSelectionFills() {
    const AppPalette& palette = AppPalette::of(nullptr);
    QWidget host;
    // A plain white ground under the row, so that an unfilled row reads as white and a translucent
    // tint has a known colour to mix with.
    host.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    host.setPalette(white);
    auto* item = new SidebarItem(Icon::gear, QStringLiteral("设置"), &host);
    item->setGeometry(0, 0, 192, item->sizeHint().height());
    host.resize(192, item->height());
    // Never shown: transitions jump to their end, and grab() still paints.
    // Inside the row beyond where any label can reach (the row keeps a padding there), so
    // the probe never lands on a glyph whatever face draws the label.
    const QPoint probe(item->width() - 4, item->height() / 2);
    // Each call paints the host anew, so the result shows the state at that moment and not an
    // earlier picture.
    const auto fillAt = [&] { return host.grab().toImage().pixelColor(probe).rgb(); };
    QCOMPARE(fillAt(), QColor(Qt::white).rgb());

    // Sent by hand in place of a real pointer, which could not enter a window that is never shown.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(item, &enter);
    QCOMPARE(fillAt(), palette.subtle.rgb());

    item->setSelected(true);
    // The selected fill is expected to be the entry's own tint at 14 percent over the white
    // ground.
    const QColor tinted = lerpColor(Qt::white, sidebarTint(u"设置"), 0.14);
    const QColor selected(fillAt());
    // Blending rounds the channels, so red and blue may each be off by up to 2 of 255.
    QVERIFY2(qAbs(selected.red() - tinted.red()) <= 2 && qAbs(selected.blue() - tinted.blue()) <= 2,
             qPrintable(selected.name()));  // hovering the selected entry keeps its tint
  }
};

QTEST_MAIN(TestSidebar)
#include "test_sidebar.moc"
