/*
 * Plots a series of points as a line chart. The constructor settles the scale top and the spoken
 * summary, each resize turns the points into pixel positions, and painting goes from grid to
 * series to dates over that cached geometry. paintEvent sets the label font and returns early
 * without points or plot area, and the paint helpers depend on both.
 */
#include "controls/stats/trend_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "controls/stats/chart_labels.h"
#include "theme/app_palette.h"

namespace {

constexpr int kHeight = 180;
constexpr qreal kLabelRight = 32;
constexpr qreal kDateGap = 6;

// Multiplying by the border's own alpha keeps a translucent border fainter still: 0.5 gives 0.3.
QColor gridColor(const AppPalette& palette) {
  return withOpacity(palette.border, 0.6 * palette.border.alphaF());
}

}  // namespace

// Both trendScaleTop and summary() read _points, not the moved-from parameter, so _points must
// stay declared before _top.
TrendChart::TrendChart(QList<TrendPoint> points, QColor color, std::optional<double> maxValue,
                       QWidget* parent)
    : QWidget(parent),
      _points(std::move(points)),
      _color(std::move(color)),
      _top(trendScaleTop(_points, maxValue)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(QStringLiteral("趋势图"));  // the screen names which one
  setAccessibleDescription(summary());
}

QSize TrendChart::sizeHint() const {
  return {320, kHeight};
}

QString TrendChart::summary() const {
  if (_points.isEmpty()) {
    return QStringLiteral("没有数据");
  }
  double low = _points.first().value;
  double high = low;
  QStringList values;
  for (const TrendPoint& point : _points) {
    low = std::min(low, point.value);
    high = std::max(high, point.value);
    values.append(chartValueLabel(point.value));
  }
  // The first arg fills %1; the second call replaces %2 to %7 in one pass, so text inserted for
  // one marker is not searched for another.
  return QStringLiteral("共 %1 次，从 %2 到 %3，最低 %4，最高 %5，最近一次 %6。依次为 %7")
      .arg(_points.size())
      .arg(trendDateLabel(_points.first().date), trendDateLabel(_points.last().date),
           chartValueLabel(low), chartValueLabel(high), chartValueLabel(_points.last().value),
           values.join(QStringLiteral("、")));
}

void TrendChart::resizeEvent(QResizeEvent* /*event*/) {
  _plot = trendPlotRect(size());
  _positions.clear();
  if (_plot.isEmpty()) {
    return;
  }
  const int count = static_cast<int>(_points.size());
  for (int i = 0; i < count; ++i) {
    _positions.append(
        QPointF(trendPointX(i, count, _plot), trendValueY(_points[i].value, _top, _plot)));
  }
}

void TrendChart::paintEvent(QPaintEvent* /*event*/) {
  if (_points.isEmpty() || _plot.isEmpty()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(chartLabelFont());
  paintGrid(painter);
  paintSeries(painter);
  paintDates(painter);
}

void TrendChart::paintGrid(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  for (const double value : trendGridValues(_top)) {
    const qreal y = trendValueY(value, _top, _plot);
    painter.setPen(QPen(gridColor(palette), 1));
    painter.drawLine(QPointF(_plot.left(), y), QPointF(_plot.right(), y));
    painter.setPen(palette.textFaint);
    drawChartLabel(painter, chartValueLabel(value), QPointF(kLabelRight, y),
                   {.alignRight = true, .centerVertically = true});
  }
}

void TrendChart::paintSeries(QPainter& painter) const {
  // first() and last() need a non-empty list, which paintEvent's guard and resizeEvent ensure
  // together. A single point gives a line and area without extent, so only its dot shows.
  QPainterPath line;
  line.moveTo(_positions.first());
  for (qsizetype i = 1; i < _positions.size(); ++i) {
    line.lineTo(_positions[i]);
  }
  QPainterPath area = line;
  area.lineTo(_positions.last().x(), _plot.bottom());
  area.lineTo(_positions.first().x(), _plot.bottom());
  area.closeSubpath();
  // The gradient spans the whole plot rather than the line's own height, so the tint at a given
  // height does not depend on the data.
  QLinearGradient fill(0, _plot.top(), 0, _plot.bottom());
  fill.setColorAt(0, withOpacity(_color, 0.24));
  fill.setColorAt(1, withOpacity(_color, 0.01));
  painter.fillPath(area, fill);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(line);

  const qreal radius = trendDotRadius(static_cast<int>(_positions.size()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(_color);
  for (const QPointF& point : _positions) {
    painter.drawEllipse(point, radius, radius);
  }
}

void TrendChart::paintDates(QPainter& painter) const {
  painter.setPen(AppPalette::of(this).textFaint);
  const QFontMetricsF metrics(painter.font());
  for (const int index : trendDateLabelIndexes(static_cast<int>(_points.size()))) {
    const QString label = trendDateLabel(_points[index].date);
    // Centred under its dot, but the newest date sits on the right edge: shifted inward
    // there rather than cut off by the card.
    const qreal half = metrics.horizontalAdvance(label) / 2 + 1;
    // On a chart 320 px wide, a 30 px label has half = 16, so a point at 312 is labelled at 304.
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp does
    // not allow.
    const qreal x = std::clamp(_positions[index].x(), half, std::max(half, width() - half));
    drawChartLabel(painter, label, QPointF(x, _plot.bottom() + kDateGap),
                   {.centerHorizontally = true});
  }
}
