/*
 * Draws a bar chart from a list of entries handed over at construction. The constructor derives
 * the scale top and the accessible text, each resize rebuilds the plot rectangle and one bar
 * rectangle per entry, and painting only reads that cache, grid first so that the bars cover its
 * lines. Geometry and label formatting come from the shared chart helpers.
 */
#include "controls/stats/mode_bar_chart.h"

#include <QPainter>

#include "controls/stats/chart_labels.h"
#include "theme/app_palette.h"

namespace {

constexpr int kHeight = 160;
constexpr qreal kLabelRight = 28;
constexpr qreal kBarRadius = 6;
constexpr qreal kValueGap = 4;
constexpr qreal kLabelGap = 6;

}  // namespace

// barScaleTop has to read the member, since the parameter has been moved from by then; this relies
// on _entries being declared before _top.
ModeBarChart::ModeBarChart(QList<ModeBarEntry> entries, QWidget* parent)
    : QWidget(parent), _entries(std::move(entries)), _top(barScaleTop(_entries)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QStringList parts;
  for (const ModeBarEntry& entry : _entries) {
    parts.append(entry.label + QLatin1Char(' ') + chartValueLabel(entry.value));
  }
  setAccessibleName(QStringLiteral("各模式平均速度"));
  setAccessibleDescription(parts.join(QStringLiteral("，")));
}

QSize ModeBarChart::sizeHint() const {
  return {320, kHeight};
}

void ModeBarChart::resizeEvent(QResizeEvent* /*event*/) {
  _plot = barPlotRect(size());
  // Emptied before the early return, so an empty plot keeps no stale rectangles. Otherwise
  // _bars[i] belongs to _entries[i], and paintBars indexes both lists with the same number.
  _bars.clear();
  if (_plot.isEmpty()) {
    return;
  }
  const int count = static_cast<int>(_entries.size());
  for (int i = 0; i < count; ++i) {
    _bars.append(barRect(i, count, _entries[i].value, _top, _plot));
  }
}

void ModeBarChart::paintEvent(QPaintEvent* /*event*/) {
  if (_entries.isEmpty() || _plot.isEmpty()) {
    return;
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(chartLabelFont());
  paintGrid(painter);
  paintBars(painter);
}

void ModeBarChart::paintGrid(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QColor grid = withOpacity(palette.border, 0.6 * palette.border.alphaF());
  const QList<double> values = barGridValues(_top);
  for (qsizetype i = 0; i < values.size(); ++i) {
    // Index 0 lies on the bottom, 1 halfway up and 2 at the top, so this spacing fits exactly
    // three evenly spaced values.
    const qreal y = _plot.bottom() - i * _plot.height() / 2;
    painter.setPen(QPen(grid, 1));
    painter.drawLine(QPointF(_plot.left(), y), QPointF(_plot.right(), y));
    painter.setPen(palette.textFaint);
    drawChartLabel(painter, chartValueLabel(values[i]), QPointF(kLabelRight, y),
                   {.alignRight = true, .centerVertically = true});
  }
}

void ModeBarChart::paintBars(QPainter& painter) const {
  const QColor faint = AppPalette::of(this).textFaint;
  for (qsizetype i = 0; i < _entries.size(); ++i) {
    const ModeBarEntry& entry = _entries[i];
    const QRectF bar = _bars[i];
    if (bar.height() > 0) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(entry.color);
      // The radius is limited to half the bar's shorter side: a bar 4 px high gets 2 instead of 6.
      const qreal r = std::min({kBarRadius, bar.width() / 2, bar.height() / 2});
      painter.drawRoundedRect(bar, r, r);
    }
    painter.setPen(faint);
    if (entry.value > 0) {
      drawChartLabel(painter, chartValueLabel(entry.value),
                     QPointF(bar.center().x(), bar.top() - kValueGap),
                     {.centerHorizontally = true, .above = true});
    }
    drawChartLabel(painter, entry.label, QPointF(bar.center().x(), _plot.bottom() + kLabelGap),
                   {.centerHorizontally = true});
  }
}
