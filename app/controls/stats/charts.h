#pragma once
// The arithmetic of the statistics charts, apart from any painting so that it can be
// checked by itself: the data types, the scales, the grid values and their labels, and
// where points, bars and date labels go. `TrendChart` and `ModeBarChart` paint from it.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// One value of a trend at the moment it was made (microseconds since the epoch).
struct TrendPoint {
  qint64 date = 0;
  double value = 0;
};

// One bar: its label under the bar, its value and its colour.
struct ModeBarEntry {
  QString label;
  double value = 0;
  QColor color;
};

// Trend chart: the plot inside a chart of `size`; empty when there is no room (10
// pixels or less either way).
QRectF trendPlotRect(const QSizeF& size);
// The top of the scale: `maxValue` when given, else the largest value × 1.1, at least 1.
double trendScaleTop(const QList<TrendPoint>& points, std::optional<double> maxValue);
// The values of the four grid lines, 0 … top in thirds.
QList<double> trendGridValues(double top);
// y of `value` in `plot` for a scale of 0 … top, clamped to the plot.
qreal trendValueY(double value, double top, const QRectF& plot);
// x of point `index` of `count`: the plot's centre for a single point, else spread from
// the left edge to the right edge.
qreal trendPointX(int index, int count, const QRectF& plot);
// The points that get a date label: all of one or two, else the first, the middle
// (count ÷ 2) and the last.
QList<int> trendDateLabelIndexes(int count);
// "3/7": month and day of the moment in local time, without leading zeros.
QString trendDateLabel(qint64 date);
// Dots of radius 3 for fewer than 13 points, 1.8 for more.
qreal trendDotRadius(int count);

// Bar chart: the plot inside a chart of `size`; empty when there is no room.
QRectF barPlotRect(const QSizeF& size);
// The largest value × 1.15, at least 1.
double barScaleTop(const QList<ModeBarEntry>& entries);
// The values of the three grid lines: 0, top ÷ 2, top.
QList<double> barGridValues(double top);
// The bar of entry `index` of `count` for `value` on a scale of 0 … top: centred in its
// slot, half the slot wide (at most 52), rising from the plot's bottom.
QRectF barRect(int index, int count, double value, double top, const QRectF& plot);

// A scale or value label: the value rounded to a whole number, halves away from zero.
QString chartValueLabel(double value);
