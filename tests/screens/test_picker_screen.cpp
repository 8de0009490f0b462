// The lesson picker: the mode's best speed in the header, how many lessons are
// mastered, one card per lesson with its own mark and bests, and the ways out (a
// lesson, home).
#include <QStandardPaths>
#include <QTest>

#include "controls/common/capsule_button.h"
#include "controls/common/pill.h"
#include "controls/home/lesson_card.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/text_line.h"
#include "data/catalog.h"
#include "routes.h"
#include "screens/picker_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/lesson_progress.h"
#include "support/screen_host.h"
#include "support/test_support.h"

// Registers the route type with Qt's meta-type system, which a QVariant needs to hold one. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(AppRoute)

namespace {

PracticeRecord recordOf(PracticeMode mode, const QString& lessonID, double speed,
                        double accuracy = 100) {
  // The counter is static and raised before use, so records made in one run of the program have
  // distinct ids and rising dates, across tests too.
  static qint64 next = 1'765'800'000'000'000;
  PracticeRecord record;
  record.id = RecordId::fromNumber(++next);
  record.date = next;
  record.mode = mode;
  record.lessonID = lessonID;
  record.lessonTitle = lessonID;
  record.speed = speed;
  record.accuracy = accuracy;
  return record;
}

// The header's best speed in the mode, empty when it shows none.
QString headerBest(QWidget* screen) {
  auto* best = screen->findChild<TextLine*>(QStringLiteral("modeBestSpeed"));
  return best != nullptr ? best->text() : QString();
}

}  // namespace

// The tests put records into the store first and build the picker afterwards, then read the
// figures from its header and cards. Each test has a new host, and so begins without the records
// of the one before.
class TestPickerScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    testsupport::useStillLightTheme();
  }

  void init() {
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1000, 800));
  }
  void cleanup() {
    _screenHost.reset();
  }

  void unpractisedModeShowsNoBestSpeed() {
    PickerScreen screen(PracticeMode::words, [](const AppRoute&) {}, _screenHost->root());
    QCOMPARE(headerBest(&screen), QString());
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::words);
    ResponsiveGrid* grid = screen.lessonGrid();
    QCOMPARE(grid->count(), lessons.size());
    for (int i = 0; i < grid->count(); ++i) {
      // The grid hands out its tiles as general widgets. The cast relies on this screen filling
      // the grid with lesson cards and nothing else.
      auto* card = static_cast<LessonCard*>(grid->tileAt(i));
      // Cards follow the order of the catalog, which is what lets the other tests address card i
      // as lesson i.
      QCOMPARE(card->lesson(), lessons[i]);
      QVERIFY(!card->bestSpeed());
    }
  }

  void bestSpeedsCountOnlyThisModesPractice() {
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::words);
    _screenHost->store().addRecord(recordOf(PracticeMode::words, lessons[1]->id, 41.6));
    // The slower run is added last, so a picker that showed the latest speed instead of the best
    // would give 30.
    _screenHost->store().addRecord(recordOf(PracticeMode::words, lessons[1]->id, 30));
    // This record and the next are both faster than 41.6, so either would show in the header if
    // other modes were counted.
    _screenHost->store().addRecord(recordOf(PracticeMode::keyboard, QStringLiteral("kb-home"), 90));
    _screenHost->store().addRecord(recordOf(PracticeMode::game, lessons[0]->id, 500));
    PickerScreen screen(PracticeMode::words, [](const AppRoute&) {}, _screenHost->root());
    // The header rounds 41.6 to 42, while the card keeps the exact value.
    QCOMPARE(headerBest(&screen), QStringLiteral("42 字/分"));
    ResponsiveGrid* grid = screen.lessonGrid();
    QVERIFY(!static_cast<LessonCard*>(grid->tileAt(0))->bestSpeed());  // a game is no practice
    QCOMPARE(static_cast<LessonCard*>(grid->tileAt(1))->bestSpeed(), std::optional(41.6));
  }

  void cardsShowMarksAndTheHeaderCountsMastered() {
    const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(PracticeMode::words);
    const double target = masteryTarget(PracticeMode::words).speed;
    AppStore& store = _screenHost->store();
    // Above the target speed with 97% accuracy: both conditions are met in a single run.
    store.addRecord(recordOf(PracticeMode::words, lessons[0]->id, target + 5, 97));
    // This run is fast enough but not accurate enough, and the next is the reverse. Together they
    // reach both marks, but mastery needs one run that does, so the lesson stays at practised.
    store.addRecord(recordOf(PracticeMode::words, lessons[1]->id, target + 30, 90));
    store.addRecord(recordOf(PracticeMode::words, lessons[1]->id, target - 30, 99));
    // Exactly the target speed with 95% is still mastered, so the limits themselves count as
    // reached.
    store.addRecord(recordOf(PracticeMode::words, lessons[2]->id, target, 95));
    store.addRecord(recordOf(PracticeMode::game, lessons[3]->id, 900, 100));
    PickerScreen screen(PracticeMode::words, [](const AppRoute&) {}, _screenHost->root());
    auto* count = screen.findChild<Pill*>(QStringLiteral("masteryCount"));
    QVERIFY(count != nullptr);
    // The two are lessons 0 and 2. The total comes from the catalog, so adding lessons does not
    // break the check.
    QCOMPARE(count->label(), QStringLiteral("已掌握 2 / %1").arg(lessons.size()));
    QCOMPARE(count->accessibleName(), QStringLiteral("已掌握 2 课，共 %1 课").arg(lessons.size()));
    ResponsiveGrid* grid = screen.lessonGrid();
    const auto card = [&](int i) { return static_cast<LessonCard*>(grid->tileAt(i)); };
    QCOMPARE(card(0)->mark(), LessonMark::mastered);
    QCOMPARE(card(1)->mark(), LessonMark::practised);
    // Best speed and best accuracy are taken separately: the speed is from the first run of this
    // lesson and the 99% from the second.
    QCOMPARE(card(1)->bestSpeed(), std::optional(target + 30));
    QCOMPARE(card(1)->bestAccuracy(), std::optional(99.0));
    // The written 130 is target + 30, so this text holds only while the target speed for words is
    // 100 and must change along with it.
    QVERIFY(card(1)->accessibleName().contains(QStringLiteral("，已练习，最佳速度 130 字/分，最佳正确率 99%")));
    QCOMPARE(card(2)->mark(), LessonMark::mastered);
    QCOMPARE(card(3)->mark(), LessonMark::none);  // a game is no practice
    QVERIFY(!card(3)->accessibleName().contains(QStringLiteral("已练习")));
  }

  void cardsAndBackLinkNavigate() {
    QList<AppRoute> routes;
    PickerScreen screen(
        PracticeMode::articles, [&](const AppRoute& route) { routes.append(route); }, _screenHost->root());
    screen.resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    auto* card = static_cast<LessonCard*>(screen.lessonGrid()->tileAt(0));
    // The callback just records the route, so the picker stays open and both ways out can be tried
    // one after the other.
    QTest::keyClick(card, Qt::Key_Space);
    QTest::mouseClick(screen.findChild<CapsuleButton*>(), Qt::LeftButton);
    QCOMPARE(routes, (QList<AppRoute>{PracticeRoute{PracticeMode::articles, card->lesson()->id},
                                      HomeRoute{}}));
  }

 private:
  // Declared before the host, so that the clock outlives the host built with it.
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
};

QTEST_MAIN(TestPickerScreen)
#include "test_picker_screen.moc"
