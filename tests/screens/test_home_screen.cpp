// The home screen: the greeting by the hour, the mode cards' meta texts, the figures
// of an empty and of a used store, the newest records, the hero that follows the
// learner's path, today's progress toward the goal, and reaching a mode's lessons from
// the keyboard alone.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>

#include "controls/common/capsule_button.h"
#include "controls/home/daily_goal_ring.h"
#include "controls/home/mode_card.h"
#include "controls/common/pill.h"
#include "controls/home/recent_row.h"
#include "controls/common/responsive_grid.h"
#include "controls/stats/stat_tile.h"
#include "data/catalog.h"
#include "models/moment.h"
#include "routes.h"
#include "screens/home_screen.h"
#include "screens/screen_column.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme/text_scaler.h"
#include "theme/tokens.h"

// Builds HomeScreens over a store that was filled beforehand and reads the result from child
// widgets, found by type or object name. The clock stands at half past nine of one fixed day, and
// localAt() makes moments of that same day, so records made with it count as today's whatever the
// machine's date. Where a figure has to change, a test adds the record and builds a new screen.
// Most checks work on a screen that is not shown; those on focus and geometry show the root and
// wait until it is exposed.
Q_DECLARE_METATYPE(AppRoute)
Q_DECLARE_METATYPE(QList<PracticeRecord>)

namespace {

// Moments are microseconds, the unit setWallMicros() takes. Clock and records both go through this
// local-time conversion, so the tests hold in any time zone.
qint64 localAt(int hour, int minute) {
  return localMoment(QDate(2026, 12, 15), QTime(hour, minute));
}

// Id, lesson id and title are derived from the moment, so records made at different minutes differ
// in all three. The duration is 60 seconds, which makes one record one minute in the totals.
PracticeRecord recordAt(qint64 date, PracticeMode mode, double speed, double accuracy,
                        std::optional<qint64> score = std::nullopt) {
  PracticeRecord record;
  record.id = RecordId::fromNumber(date);
  record.date = date;
  record.mode = mode;
  record.lessonID = QStringLiteral("lesson-%1").arg(date);
  record.lessonTitle = QStringLiteral("课 %1").arg(date);
  record.speed = speed;
  record.accuracy = accuracy;
  record.duration = 60;
  record.score = score;
  return record;
}

// Like recordAt(), but with a lesson id the learner's path can recognise and a duration of choice;
// the id doubles as the title.
PracticeRecord lessonRun(PracticeMode mode, const QString& lesson, double speed, double accuracy,
                         qint64 date = localAt(9, 0), double duration = 60) {
  PracticeRecord record = recordAt(date, mode, speed, accuracy);
  record.lessonID = lesson;
  record.lessonTitle = lesson;
  record.duration = duration;
  return record;
}

QStringList tileValues(QWidget* screen) {
  QStringList values;
  // Without the grid the list stays empty, so the caller's comparison fails instead of the helper
  // crashing. The cast expects the grid to hold nothing but StatTiles.
  auto* grid = screen->findChild<ResponsiveGrid*>(QStringLiteral("statTiles"));
  for (int i = 0; grid != nullptr && i < grid->count(); ++i) {
    values.append(static_cast<StatTile*>(grid->tileAt(i))->value());
  }
  return values;
}

}  // namespace

class TestHomeScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    testsupport::useStillLightTheme();
  }

  void init() {
    // Set anew for each test, because the clock outlives them and greeting() moves it to other
    // hours.
    _clock.setWallMicros(localAt(9, 30));
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1100, 900));
  }
  void cleanup() {
    _screenHost.reset();
  }

  void greeting_data() {
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("greeting");
    // The rows stand on both sides of each change, since an off-by-one hour shows nowhere else:
    // 10:59 is still morning and 11:00 is noon. The evening greeting runs across midnight until
    // 04:59.
    QTest::newRow("04:59 is still night") << 4 << 59 << "晚上好";
    QTest::newRow("05:00 is morning") << 5 << 0 << "早上好";
    QTest::newRow("10:59 is morning") << 10 << 59 << "早上好";
    QTest::newRow("11:00 is noon") << 11 << 0 << "中午好";
    QTest::newRow("12:59 is noon") << 12 << 59 << "中午好";
    QTest::newRow("13:00 is afternoon") << 13 << 0 << "下午好";
    QTest::newRow("17:59 is afternoon") << 17 << 59 << "下午好";
    QTest::newRow("18:00 is evening") << 18 << 0 << "晚上好";
    QTest::newRow("midnight is evening") << 0 << 0 << "晚上好";
  }
  void greeting() {
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, greeting);
    _clock.setWallMicros(localAt(hour, minute));
    QCOMPARE(homeGreeting(_clock), greeting);
  }

  void modeMeta_data() {
    const Catalog& catalog = Catalog::instance();
    // The expected counts come from the loaded catalog, so adding lessons or poems to the assets
    // does not break the rows.
    const QString chinese = QStringLiteral("%1 课 · %2 首诗词")
                                .arg(catalog.lessonsFor(PracticeMode::chinese).size())
                                .arg(catalog.poems().size());
    QTest::addColumn<PracticeMode>("mode");
    QTest::addColumn<int>("articles");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("meta");
    QTest::newRow("keyboard counts its lessons")
        << PracticeMode::keyboard << 0 << 0
        << QStringLiteral("%1 课").arg(catalog.lessonsFor(PracticeMode::keyboard).size());
    // Five entries are passed although they must not show: they belong to free practice. The row
    // "free without entries" does the same with three articles.
    QTest::newRow("chinese without articles") << PracticeMode::chinese << 0 << 5 << chinese;
    QTest::newRow("chinese with two articles")
        << PracticeMode::chinese << 2 << 0 << chinese + QStringLiteral(" · 2 篇文章");
    QTest::newRow("free without entries") << PracticeMode::free << 3 << 0
                                          << QStringLiteral("自动保存 · 可续写");
    QTest::newRow("free with entries") << PracticeMode::free << 0 << 3
                                       << QStringLiteral("自动保存 · 3 篇");
  }
  void modeMeta() {
    QFETCH(PracticeMode, mode);
    QFETCH(int, articles);
    QFETCH(int, entries);
    QFETCH(QString, meta);
    QCOMPARE(homeModeMeta(mode, Catalog::instance(), articles, entries), meta);
  }

  void emptyStore() {
    // The screen lives on the stack with the host's root as parent. It goes at the end of the
    // test, before cleanup() drops the root, and so is not deleted twice.
    HomeScreen screen([](const AppRoute&) {}, _screenHost->root());
    QCOMPARE(screen.findChild<Pill*>(QStringLiteral("todayPill"))->label(),
             QStringLiteral("今天还没有练习"));
    // Time and days can be zero, but without a run there is no speed or accuracy to show, hence
    // the dashes.
    QCOMPARE(tileValues(&screen), (QStringList{"0 秒", "0 天", "--", "--"}));
    const QList<ModeCard*> cards = screen.findChildren<ModeCard*>();
    QCOMPARE(cards.size(), 5);
    for (ModeCard* card : cards) {
      // Free practice keeps entries instead of lesson results and so has a text of its own for
      // "nothing yet".
      QCOMPARE(card->statusText(), card->mode() == PracticeMode::free
                                       ? QStringLiteral("还没有记录")
                                       : QStringLiteral("尚未练习"));
    }
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("noRecords")) != nullptr);
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("recentRecords")) == nullptr);
  }

  void figuresAndNewestRecords() {
    // Six runs from 08:00 to 08:05 with speeds 40 to 45, added oldest first; the game follows at
    // 09:00 as the newest record.
    for (int i = 0; i < 6; ++i) {
      _screenHost->store().addRecord(recordAt(localAt(8, i), PracticeMode::words, 40 + i, 99));
    }
    _screenHost->store().addRecord(recordAt(localAt(9, 0), PracticeMode::game, 500, 94.6, 1200));
    HomeScreen screen([](const AppRoute&) {}, _screenHost->root());
    QCOMPARE(screen.findChild<Pill*>(QStringLiteral("todayPill"))->label(),
             QStringLiteral("今日已完成 7 次练习"));
    // The game's speed counts for nothing; its accuracy does.
    QCOMPARE(tileValues(&screen), (QStringList{"7 分钟", "1 天", "45 字/分", "98%"}));
    auto* list = screen.findChild<QWidget*>(QStringLiteral("recentRecords"));
    QVERIFY(list != nullptr);
    const QList<RecentRow*> rows = list->findChildren<RecentRow*>();
    // Seven records are stored but four are listed, newest first: the game, then the runs at 45,
    // 44 and 43.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0]->record().mode, PracticeMode::game);
    // A game is listed with its score, where other modes show a speed.
    QCOMPARE(rows[0]->figureText(), QStringLiteral("1200 分"));
    QCOMPARE(rows[0]->accessibleName(), QStringLiteral("课 %1，1200 分，正确率 95%").arg(localAt(9, 0)));
    QCOMPARE(rows[0]->accuracyColor(), ThemeTokens::orange());  // 94.6 shows 95 yet is below
    QCOMPARE(rows[1]->record().speed, 45.0);
    QCOMPARE(rows[1]->accuracyColor(), ThemeTokens::green());
    QCOMPARE(rows[3]->record().speed, 43.0);
    for (ModeCard* card : screen.findChildren<ModeCard*>()) {
      if (card->mode() == PracticeMode::words) {
        QCOMPARE(card->statusText(), QStringLiteral("最佳 45 字/分"));
        QCOMPARE(card->accessibleName(), QStringLiteral("英文单词，最佳速度 45 字/分"));
      }
    }
  }

  // A new learner starts the course; one with a history goes on where the path leads,
  // in the look of the lesson's mode.
  void heroFollowsThePath_data() {
    QTest::addColumn<QList<PracticeRecord>>("runs");  // oldest first
    QTest::addColumn<QString>("name");
    QTest::addColumn<AppRoute>("route");
    const auto keyboard = Catalog::instance().lessonsFor(PracticeMode::keyboard);
    const auto words = Catalog::instance().lessonsFor(PracticeMode::words);
    QTest::newRow("new learner") << QList<PracticeRecord>{}
                                 << QStringLiteral("每日十分钟：从基准键位开始")
                                 << AppRoute(PracticeRoute{PracticeMode::keyboard, "kb-home"});
    // A game does not move the learner along the path, so the hero still offers the first lesson.
    QTest::newRow("games only")
        << QList<PracticeRecord>{lessonRun(PracticeMode::game, "g", 50, 100)}
        << QStringLiteral("每日十分钟：从基准键位开始")
        << AppRoute(PracticeRoute{PracticeMode::keyboard, "kb-home"});
    // A run at speed 80 and accuracy 98 counts as mastering kb-home, so the hero moves on to the
    // second keyboard lesson.
    QTest::newRow("first lesson mastered")
        << QList<PracticeRecord>{lessonRun(PracticeMode::keyboard, "kb-home", 80, 98)}
        << QStringLiteral("每日十分钟：继续：") + keyboard[1]->title
        << AppRoute(PracticeRoute{PracticeMode::keyboard, keyboard[1]->id});
    // The path follows the mode practised last. The words run at 30 and 90 does not master its
    // lesson, so that same lesson is offered again and not the next one.
    QTest::newRow("words practised last")
        << QList<PracticeRecord>{lessonRun(PracticeMode::keyboard, "kb-home", 80, 98),
                                 lessonRun(PracticeMode::words, words[0]->id, 30, 90)}
        << QStringLiteral("每日十分钟：继续：") + words[0]->title
        << AppRoute(PracticeRoute{PracticeMode::words, words[0]->id});
  }
  void heroFollowsThePath() {
    QFETCH(QList<PracticeRecord>, runs);
    QFETCH(QString, name);
    QFETCH(AppRoute, route);
    // Added in list order. The two runs of the last row carry the same moment, so it is this order
    // that makes the words run the later one.
    for (const PracticeRecord& run : runs) _screenHost->store().addRecord(run);
    // Declared before the screen, whose callback holds it by reference, so it is destroyed after
    // the screen.
    QList<AppRoute> routes;
    HomeScreen screen([&](const AppRoute& to) { routes.append(to); }, _screenHost->root());
    auto* hero = screen.findChild<QWidget*>(QStringLiteral("hero"));
    QVERIFY(hero != nullptr);
    QCOMPARE(hero->accessibleName(), name);
    screen.findChild<CapsuleButton*>(QStringLiteral("heroStart"))->click();
    QCOMPARE(routes, QList<AppRoute>{route});
  }

  void goalProgressShowsTodaysMinutes() {
    AppStore& store = _screenHost->store();
    // Differs from the default of ten minutes, so the hero's text has to take up the setting: "每日
    // 15 分钟" in place of "每日十分钟".
    store.setDailyGoalMinutes(15);
    // Yesterday's run and a game today: only today's time counts, games included.
    store.addRecord(lessonRun(PracticeMode::words, "w", 30, 90, localAt(9, 0) - 86'400'000'000, 900));
    store.addRecord(lessonRun(PracticeMode::game, "g", 30, 90, localAt(9, 0), 250));
    // Today now has 250 + 20 = 270 s, or 4.5 minutes, shown as 4: minutes not yet full are not
    // counted. Yesterday's 900 s would have met the goal of 15 on their own, so counting them by
    // mistake could not go unnoticed.
    store.addRecord(lessonRun(PracticeMode::words, "w", 30, 90, localAt(9, 10), 20));
    {
      HomeScreen screen([](const AppRoute&) {}, _screenHost->root());
      auto* goal = screen.findChild<DailyGoalRing*>();
      QVERIFY(goal != nullptr);
      QCOMPARE(goal->accessibleName(), QStringLiteral("今日目标 4 / 15 分钟"));
      QVERIFY(screen.findChild<QWidget*>(QStringLiteral("hero"))
                  ->accessibleName()
                  .startsWith(QStringLiteral("每日 15 分钟：")));
    }
    // 270 + 700 = 970 s, a little over 16 minutes. Past the goal the text changes its form and
    // gives the real time, not one capped at 15.
    store.addRecord(lessonRun(PracticeMode::words, "w", 30, 90, localAt(9, 20), 700));
    HomeScreen screen([](const AppRoute&) {}, _screenHost->root());
    QCOMPARE(screen.findChild<DailyGoalRing*>()->accessibleName(),
             QStringLiteral("今日目标 15 分钟已完成，今天已练 16 分钟"));
  }

  // Needs a shown and activated window, because Tab moves the focus among visible widgets. Return
  // on the card must lead to the picker of its mode and not straight into a lesson.
  void tabThenEnterOpensThePicker() {
    QList<AppRoute> routes;
    auto* screen = new HomeScreen([&](const AppRoute& route) { routes.append(route); },
                                  _screenHost->root());
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    ModeCard* words = nullptr;
    for (ModeCard* card : screen->findChildren<ModeCard*>()) {
      if (card->mode() == PracticeMode::words) {
        words = card;
      }
    }
    QVERIFY(words != nullptr);
    _screenHost->root()->activateWindow();
    screen->setFocus();
    // The number of stops before the card is left open, so other controls may be added in front of
    // it; the limit of 20 ends the search if the card cannot be reached. Each Tab goes to the
    // widget that has the focus at that moment.
    for (int i = 0; i < 20 && !words->hasFocus(); ++i) {
      QWidget* focused = _screenHost->root()->focusWidget();
      QTest::keyClick(focused != nullptr ? focused : _screenHost->root(), Qt::Key_Tab);
    }
    QVERIFY(words->hasFocus());
    QTest::keyClick(words, Qt::Key_Return);
    QCOMPARE(routes, (QList<AppRoute>{PickerRoute{PracticeMode::words}}));
  }

  // The hero panel is 210 high; a large interface text makes it taller rather than
  // running the line into the button.
  void heroMakesRoomForLargeText_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("taller");
    // The first two rows show that a narrow window alone does not stretch the panel; it takes the
    // larger text as well.
    QTest::newRow("ordinary text") << 1.0 << 1100 << false;
    QTest::newRow("ordinary text, narrow window") << 1.0 << 760 << false;
    QTest::newRow("largest text, narrow window") << 1.25 << 760 << true;
  }
  void heroMakesRoomForLargeText() {
    QFETCH(double, scale);
    QFETCH(int, width);
    QFETCH(bool, taller);
    // Set on the root before the screen is built, so the screen is laid out with the scaled text
    // from the start.
    setTextScaler(_screenHost->root(), std::make_shared<LinearTextScaler>(scale));
    auto* screen = new HomeScreen([](const AppRoute&) {}, _screenHost->root());
    _screenHost->root()->resize(width, 700);
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    QWidget* hero = nullptr;
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
      // With an empty store the hero bears the new learner's name, which identifies it here.
      if (widget->accessibleName() == QStringLiteral("每日十分钟：从基准键位开始")) {
        hero = widget;
      }
    }
    QVERIFY(hero != nullptr);
    QCOMPARE(hero->height() > 210, taller);
    // Together with the line above this pins the height: where `taller` is false, the panel is
    // neither above nor below 210 and so exactly 210.
    QVERIFY(hero->height() >= 210);
  }

  // The page keeps its 1,136-pixel column (1,080 plus the side room) in the middle of a
  // wide window and fills a narrow one.
  void columnCentredOnWideWindows_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("wide window") << 1700;
    QTest::newRow("narrow window") << 800;
  }
  void columnCentredOnWideWindows() {
    QFETCH(int, width);
    auto* screen = new HomeScreen([](const AppRoute&) {}, _screenHost->root());
    _screenHost->root()->resize(width, 700);
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    auto* page = screen->findChild<ScreenColumn*>();
    QVERIFY(page != nullptr);
    const QRect column = page->column()->geometry();
    // The viewport is measured and not the window, since a scroll bar or frame may take some of
    // the width.
    const int viewport = page->viewport()->width();
    QCOMPARE(column.width(), std::min(viewport, 1136));
    // One pixel of tolerance, because QRect's centre is cut to an integer. In a viewport of 1,700
    // the column runs from 282 to 1,417; its centre comes out as 849, while half the viewport is
    // 850.
    QVERIFY2(std::abs(column.center().x() - viewport / 2) <= 1,
             qPrintable(QStringLiteral("column %1..%2 in %3")
                            .arg(column.left()).arg(column.right()).arg(viewport)));
  }

 private:
  // Declared before the host that is built on it, so it is destroyed last.
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
};

QTEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"
