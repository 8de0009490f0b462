// The chart arithmetic: scales, grid labels, point and bar placement, date labels.
#include <QTest>

#include "controls/stats/charts.h"

namespace {

// Checks the chart arithmetic by numbers alone; nothing is shown or painted. The scale tests run a
// whole chain, from values to the top of the scale, then to grid values and their labels, so a
// failing row can come from any link of it. The placement tests first work out the plot rectangle
// left inside the margins and then place points and bars in it. The two helpers here only turn
// lists into the form the next function takes.
QStringList labels(const QList<double>& values) {
  QStringList texts;
  for (const double value : values) {
    texts.append(chartValueLabel(value));
  }
  return texts;
}

QList<TrendPoint> pointsOf(const QList<double>& values) {
  QList<TrendPoint> points;
  for (const double value : values) {
    // The first field stays 0, because the scale depends on the values alone.
    points.append({0, value});
  }
  return points;
}

}  // namespace

class TestCharts : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void trendScale_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("maxValue");  // below 0: none
    QTest::addColumn<QStringList>("gridLabels");
    // The top lies a tenth above the best value: 60 gives 66, and the grid cuts it in thirds, 0,
    // 22, 44 and 66.
    QTest::newRow("a best of 60 gives a top of 66")
        << QList<double>{30, 60, 45} << -1.0 << QStringList{"0", "22", "44", "66"};
    // A given maximum replaces the computed top: thirds of 100 are 33.3 and 66.7, shown as 33 and
    // 67.
    QTest::newRow("accuracy always runs to 100")
        << QList<double>{98, 99} << 100.0 << QStringList{"0", "33", "67", "100"};
    // With a top of 1 the thirds 0.33 and 0.67 round to 0 and 1, so labels repeat.
    QTest::newRow("all zero still has a scale of 1")
        << QList<double>{0, 0} << -1.0 << QStringList{"0", "0", "1", "1"};
  }
  void trendScale() {
    QFETCH(QList<double>, values);
    QFETCH(double, maxValue);
    QFETCH(QStringList, gridLabels);
    // A table cell cannot be left out, so a negative number is turned into "no maximum" here.
    const std::optional<double> max = maxValue < 0 ? std::nullopt : std::optional(maxValue);
    QCOMPARE(labels(trendGridValues(trendScaleTop(pointsOf(values), max))), gridLabels);
  }

  void trendPlacement() {
    const QRectF plot = trendPlotRect(QSizeF(400, 180));
    // The margins are 38 left, 8 top, 6 right and 22 bottom: 400 - 6 = 394 and 180 - 22 = 158.
    QCOMPARE(plot, QRectF(QPointF(38, 8), QPointF(394, 158)));
    // A single point has no span to be spread over, so it goes to the centre.
    QCOMPARE(trendPointX(0, 1, plot), plot.center().x());
    QCOMPARE(trendPointX(0, 3, plot), 38.0);
    QCOMPARE(trendPointX(2, 3, plot), 394.0);
    QCOMPARE(trendValueY(66, 66, plot), plot.top());
    QCOMPARE(trendValueY(-5, 66, plot), plot.bottom());   // clamped at the bottom
    QCOMPARE(trendValueY(200, 100, plot), plot.top());    // and at the top
    QCOMPARE(trendDotRadius(12), 3.0);
    QCOMPARE(trendDotRadius(13), 1.8);
    QVERIFY(trendPlotRect(QSizeF(54, 180)).isEmpty());    // 10 wide: no room
    // 55 - 38 - 6 leaves 11, just over the 10 that still counts as no room.
    QVERIFY(!trendPlotRect(QSizeF(55, 180)).isEmpty());
    QVERIFY(trendPlotRect(QSizeF(400, 40)).isEmpty());    // 10 high: no room
  }

  void dateLabels_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("indexes");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("one point, one label") << 1 << QList<int>{0};
    QTest::newRow("two points, both") << 2 << QList<int>{0, 1};
    QTest::newRow("three: first, middle, last") << 3 << QList<int>{0, 1, 2};
    // The middle is count / 2, so 20 gives 10, and the last index is 19.
    QTest::newRow("twenty: middle is 10") << 20 << QList<int>{0, 10, 19};
  }
  void dateLabels() {
    QFETCH(int, count);
    QFETCH(QList<int>, indexes);
    QCOMPARE(trendDateLabelIndexes(count), indexes);
  }

  void dateLabelHasNoLeadingZeros() {
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5));
    // The label takes microseconds, hence the factor of 1000.
    QCOMPARE(trendDateLabel(moment.toMSecsSinceEpoch() * 1000), QStringLiteral("3/7"));
  }

  void barScale_data() {
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("gridLabels");
    QTest::newRow("all zero: 0, 1, 1 (0.5 rounds up)")
        << QList<double>{0, 0, 0, 0, 0} << QStringList{"0", "1", "1"};
    // Bars leave more headroom than the trend: 40 * 1.15 = 46, with one grid line at half, 23.
    QTest::newRow("a best of 40 gives a top of 46")
        << QList<double>{40, 10, 0, 20, 0} << QStringList{"0", "23", "46"};
  }
  void barScale() {
    QFETCH(QList<double>, values);
    QFETCH(QStringList, gridLabels);
    QList<ModeBarEntry> entries;
    for (const double value : values) {
      entries.append({QStringLiteral("m"), value, Qt::red});
    }
    QCOMPARE(labels(barGridValues(barScaleTop(entries))), gridLabels);
  }

  void barPlacement() {
    const QRectF plot = barPlotRect(QSizeF(534, 160));
    QCOMPARE(plot, QRectF(QPointF(34, 14), QPointF(526, 138)));
    // Slots of 98.4: bars half as wide, centred.
    const QRectF full = barRect(0, 5, 46, 46, plot);
    // The plot is 526 - 34 = 492 wide; five slots of 98.4 give bars of 49.2.
    QCOMPARE(full.width(), 49.2);
    QCOMPARE(full.center().x(), 34 + 0.5 * 98.4);
    QCOMPARE(full.top(), plot.top());
    QCOMPARE(full.bottom(), plot.bottom());
    QCOMPARE(barRect(4, 5, 0, 46, plot).height(), 0.0);
    // Wide slots cap the bar at 52.
    QCOMPARE(barRect(0, 2, 10, 46, barPlotRect(QSizeF(1000, 160))).width(), 52.0);
  }
};

QTEST_MAIN(TestCharts)
#include "test_charts.moc"
