/*
 * Turns chart values into pixel geometry and labels and keeps no state between calls. A caller
 * first gets the plot rectangle and the top of the scale, then passes both to the functions that
 * place points and bars; the grid values come from the same top, so lines and data agree.
 */
#include "controls/stats/charts.h"

#include <QDateTime>

#include <algorithm>

#include "controls/common/figure_texts.h"

namespace {

constexpr qreal kMinPlot = 10;

QRectF plotOrEmpty(const QRectF& plot) {
  // A chart smaller than its margins gives a negative width or height, which this test catches
  // too.
  return plot.width() <= kMinPlot || plot.height() <= kMinPlot ? QRectF() : plot;
}

}  // namespace

QRectF trendPlotRect(const QSizeF& size) {
  return plotOrEmpty(QRectF(QPointF(38, 8), QPointF(size.width() - 6, size.height() - 22)));
}

double trendScaleTop(const QList<TrendPoint>& points, std::optional<double> maxValue) {
  if (maxValue) {
    return *maxValue;
  }
  double largest = 0;
  for (const TrendPoint& point : points) {
    largest = std::max(largest, point.value);
  }
  return std::max(largest * 1.1, 1.0);
}

QList<double> trendGridValues(double top) {
  return {0.0, top / 3, 2 * top / 3, top};
}

qreal trendValueY(double value, double top, const QRectF& plot) {
  // Pixel y grows downwards, hence the subtraction. The lower bound on the divisor matters because
  // a caller's `maxValue` may make the top 0.
  return plot.bottom() - std::clamp(value / std::max(top, 0.0001), 0.0, 1.0) * plot.height();
}

qreal trendPointX(int index, int count, const QRectF& plot) {
  if (count == 1) {
    return plot.center().x();
  }
  // Multiplying by the qreal width first keeps integer division out of it.
  return plot.left() + plot.width() * index / (count - 1);
}

QList<int> trendDateLabelIndexes(int count) {
  if (count <= 0) {
    return {};
  }
  if (count <= 2) {
    QList<int> all;
    for (int i = 0; i < count; ++i) {
      all.append(i);
    }
    return all;
  }
  return {0, count / 2, count - 1};
}

QString trendDateLabel(qint64 date) {
  // Microseconds become the milliseconds Qt expects.
  const QDate day = QDateTime::fromMSecsSinceEpoch(date / 1000).date();
  return QStringLiteral("%1/%2").arg(day.month()).arg(day.day());
}

qreal trendDotRadius(int count) {
  return count < 13 ? 3 : 1.8;
}

QRectF barPlotRect(const QSizeF& size) {
  return plotOrEmpty(QRectF(QPointF(34, 14), QPointF(size.width() - 8, size.height() - 22)));
}

double barScaleTop(const QList<ModeBarEntry>& entries) {
  double largest = 0;
  for (const ModeBarEntry& entry : entries) {
    largest = std::max(largest, entry.value);
  }
  return std::max(largest * 1.15, 1.0);
}

QList<double> barGridValues(double top) {
  return {0.0, top / 2, top};
}

QRectF barRect(int index, int count, double value, double top, const QRectF& plot) {
  const qreal slot = plot.width() / count;
  // In a plot 300 wide with 3 bars the slot is 100 and the bar 50.
  const qreal width = std::min<qreal>(slot * 0.5, 52);
  const qreal centre = plot.left() + (index + 0.5) * slot;
  const qreal height = std::clamp(value / top, 0.0, 1.0) * plot.height();
  return {centre - width / 2, plot.bottom() - height, width, height};
}

QString chartValueLabel(double value) {
  return QString::number(roundedFigure(value));
}
