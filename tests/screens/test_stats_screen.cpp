// The statistics screen: the figures, which parts show for which records, the trend
// cards' 760-pixel threshold, and clearing the records only after "清空".
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "controls/common/app_card.h"
#include "controls/common/capsule_button.h"
#include "controls/common/confirm_dialog.h"
#include "controls/common/primary_button.h"
#include "controls/home/recent_row.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/secondary_button.h"
#include "controls/stats/stat_tile.h"
#include "controls/stats/trend_chart.h"
#include "data/catalog.h"
#include "models/moment.h"
#include "screens/stats_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"

namespace {

// Makes the id from the date, so records in one store need different dates to have different ids.
// Accuracy 90 and duration 30 are fixed, which is where "90%" and "30 秒" in the expected tiles
// come from.
PracticeRecord recordAt(qint64 date, PracticeMode mode, double speed,
                        std::optional<qint64> score = std::nullopt) {
  PracticeRecord record;
  record.id = RecordId::fromNumber(date);
  record.date = date;
  record.mode = mode;
  record.lessonID = QStringLiteral("lesson");
  record.lessonTitle = QStringLiteral("一课");
  record.speed = speed;
  record.accuracy = 90;
  record.duration = 30;
  record.score = score;
  return record;
}

QStringList tileValues(QWidget* screen) {
  QStringList values;
  auto* grid = screen->findChild<ResponsiveGrid*>(QStringLiteral("statTiles"));
  // A missing grid gives an empty list, so the caller's comparison fails instead of crashing. The
  // cast below relies on the grid holding nothing but StatTile widgets.
  for (int i = 0; grid != nullptr && i < grid->count(); ++i) {
    values.append(static_cast<StatTile*>(grid->tileAt(i))->value());
  }
  return values;
}

// The first child named `name` in the screen's current content (a renewed page keeps
// its old content, hidden, until the event loop deletes it).
template <typename T>
T* shownChild(QWidget* screen, const QString& name) {
  for (T* child : screen->findChildren<T*>(name)) {
    if (child->isVisibleTo(screen)) {
      return child;
    }
  }
  return nullptr;
}

// Answers the confirmation that the next click opens with the button `pick` chooses.
void answerNextQuestion(std::function<QAbstractButton*(ConfirmDialog*)> pick) {
  // Must be called before the click: the timer fires in the event loop that runs while the
  // question is open. No window is passed in, so the dialog is searched among all widgets of the
  // application.
  QTimer::singleShot(0, [pick] {
    for (QWidget* widget : QApplication::allWidgets()) {
      // The visibility check passes over a dialog from an earlier question that is closed but may
      // not be deleted yet.
      if (auto* dialog = qobject_cast<ConfirmDialog*>(widget); dialog && dialog->isVisible()) {
        QTest::mouseClick(pick(dialog), Qt::LeftButton);
        return;
      }
    }
    // Marks the test as failed but returns only from this lambda, not from the test.
    QFAIL("no confirmation shown");
  });
}

}  // namespace

class TestStatsScreen : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
    testsupport::useStillLightTheme();
  }

  void init() {
    // Each test starts with a new host and its store, while the clock is shared by all tests.
    _screenHost = std::make_unique<testsupport::ScreenHost>(_clock, QSize(1000, 800));
  }
  void cleanup() {
    _screenHost.reset();
  }

  void emptyStore() {
    StatsScreen screen(_screenHost->root());
    // Count and time start at zero, but speed and accuracy have nothing to average and show "--".
    QCOMPARE(tileValues(&screen), (QStringList{"0 次", "0 秒", "--", "--"}));
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("noRecords")) != nullptr);
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("clearRecords")) == nullptr);
    QVERIFY(screen.findChild<TrendChart*>() == nullptr);
  }

  void onlyGameRecords() {
    _screenHost->store().addRecord(recordAt(_clock.nowMicros(), PracticeMode::game, 300, 800));
    StatsScreen screen(_screenHost->root());
    // A game record adds to the count, the time and the accuracy, but its speed of 300 must not
    // appear as a typing speed. It gives no trend either.
    QCOMPARE(tileValues(&screen), (QStringList{"1 次", "30 秒", "--", "90%"}));
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("clearRecords")) != nullptr);
    QVERIFY(screen.findChild<TrendChart*>() == nullptr);
    auto* list = screen.findChild<QWidget*>(QStringLiteral("allRecords"));
    QVERIFY(list != nullptr);
    QCOMPARE(list->findChildren<RecentRow*>().size(), 1);
  }

  void trendsShowTheNewestTwentyOldestFirst() {
    for (int i = 0; i < 25; ++i) {
      // The dates differ by one microsecond, which keeps the ids apart and fixes the order; the
      // speeds run from 10 to 34.
      _screenHost->store().addRecord(recordAt(_clock.nowMicros() + i, PracticeMode::words, 10 + i));
    }
    StatsScreen screen(_screenHost->root());
    const QList<TrendChart*> charts = screen.findChildren<TrendChart*>();
    QCOMPARE(charts.size(), 2);
    const QList<TrendPoint>& points = charts[0]->points();
    QCOMPARE(points.size(), 20);
    // Of 25 records the newest 20 are those with i from 5 to 24, so the points start at 10 + 5 =
    // 15 and end at 34.
    QCOMPARE(points.first().value, 15.0);
    QCOMPARE(points.last().value, 34.0);
    QCOMPARE(charts[1]->scaleTop(), 100.0);
  }

  void trendCardsSideBySideFrom760() {
    QVERIFY(!trendCardsSideBySide(759));
    QVERIFY(trendCardsSideBySide(760));
    _screenHost->store().addRecord(recordAt(_clock.nowMicros(), PracticeMode::keyboard, 30));
    StatsScreen screen(_screenHost->root());
    screen.resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    auto* row = screen.findChild<QWidget*>(QStringLiteral("trendRow"));
    QVERIFY(row != nullptr);
    // Direct children only, so cards nested deeper would not spoil the count.
    const QList<AppCard*> cards = row->findChildren<AppCard*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(cards.size(), 2);
    // The row itself is resized rather than the window, so its width is exactly one pixel below
    // the threshold. At 759 the cards share their left edge and lie one under the other.
    row->resize(759, row->heightForWidth(759));
    QCOMPARE(cards[0]->x(), cards[1]->x());
    QVERIFY(cards[1]->y() > cards[0]->y());
    row->resize(760, row->heightForWidth(760));
    QCOMPARE(cards[0]->y(), cards[1]->y());
    QCOMPARE(cards[0]->width(), cards[1]->width());
    // QRect::right() is x + width - 1, so one more is subtracted to get the gap. With two cards of
    // (760 - 16) / 2 = 372 pixels and the first at 0, right() is 371 and the second starts at 388:
    // 388 - 371 - 1 = 16.
    QCOMPARE(cards[1]->x() - cards[0]->geometry().right() - 1, 16);
  }

  void clearsOnlyAfterConfirming() {
    _screenHost->store().addRecord(recordAt(_clock.nowMicros(), PracticeMode::keyboard, 30));
    auto* screen = new StatsScreen(_screenHost->root());
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    QVERIFY(QTest::qWaitForWindowExposed(_screenHost->root()));
    // Looks the button up anew at each use, since the page may have been renewed and a kept
    // pointer would then lead to the old, hidden content.
    auto clear = [screen] { return shownChild<CapsuleButton>(screen, "clearRecords"); };
    answerNextQuestion([](ConfirmDialog* dialog) { return dialog->cancelButton(); });
    QTest::mouseClick(clear(), Qt::LeftButton);
    QCOMPARE(_screenHost->store().records().size(), 1);
    answerNextQuestion([](ConfirmDialog* dialog) { return dialog->confirmButton(); });
    QTest::mouseClick(clear(), Qt::LeftButton);
    QVERIFY(_screenHost->store().records().isEmpty());
    // The old button can still exist as a hidden child, so what counts is that none is shown any
    // more.
    QVERIFY(clear() == nullptr);
    QVERIFY(shownChild<QWidget>(screen, "noRecords") != nullptr);
  }

  // The list builds sixty rows however long the history; "显示更多" adds sixty at a time
  // and goes once every record is shown.
  void recordListShowsSixtyMoreAtATime() {
    for (int i = 0; i < 130; ++i)
      _screenHost->store().addRecord(recordAt(_clock.nowMicros() + i, PracticeMode::game, 10));
    auto* screen = new StatsScreen(_screenHost->root());
    screen->resize(_screenHost->root()->size());
    _screenHost->root()->show();
    auto* list = screen->findChild<QWidget*>(QStringLiteral("allRecords"));
    const auto rows = [list] { return list->findChildren<RecentRow*>().size(); };
    QCOMPARE(rows(), 60);
    auto* more = shownChild<SecondaryButton>(screen, "moreRecords");
    QVERIFY(more != nullptr);
    QCOMPARE(more->text(), QStringLiteral("显示更多"));
    more->click();
    QCOMPARE(rows(), 120);
    QCOMPARE(list->accessibleName(), QStringLiteral("120 条记录"));
    QVERIFY(more->isVisible());
    more->setFocus(Qt::TabFocusReason);
    QTest::keyClick(more, Qt::Key_Space);
    QCOMPARE(rows(), 130);
    QVERIFY(!more->isVisible());
    // The newest first, the oldest last, each once.
    QCOMPARE(list->findChildren<RecentRow*>().last()->record().date, _clock.nowMicros());
  }

  void absurdStoredSpeedIsShownClamped() {
    _screenHost->store().addRecord(recordAt(_clock.nowMicros(), PracticeMode::words, 1e308));
    StatsScreen screen(_screenHost->root());
    QCOMPARE(tileValues(&screen).at(2), QStringLiteral("999999 字/分"));
    QCOMPARE(screen.findChild<RecentRow*>()->figureText(), QStringLiteral("999999 字/分"));
    (void)screen.grab();  // the charts' labels and bars stay finite too
  }

  void noMoreButtonWhenEveryRecordIsListed() {
    for (int i = 0; i < 60; ++i)
      _screenHost->store().addRecord(recordAt(_clock.nowMicros() + i, PracticeMode::game, 10));
    StatsScreen screen(_screenHost->root());
    QVERIFY(screen.findChild<QWidget*>(QStringLiteral("moreRecords")) == nullptr);
  }

 private:
  // Declared before the host that is built on it, so it is destroyed after it.
  ManualClock _clock;
  std::unique_ptr<testsupport::ScreenHost> _screenHost;
};

QTEST_MAIN(TestStatsScreen)
#include "test_stats_screen.moc"
