#pragma once
// A bar per practice mode in its colour on a 0-based scale with three labelled grid
// lines, each bar with its rounded value above it (when above 0) and its label below.
// Screen readers get every label and value as its description.

#include <QWidget>

#include "controls/stats/charts.h"

class ModeBarChart final : public QWidget {
  Q_OBJECT

 public:
  explicit ModeBarChart(QList<ModeBarEntry> entries, QWidget* parent = nullptr);

  const QList<ModeBarEntry>& entries() const { return _entries; }
  double scaleTop() const { return _top; }
  // The bars as painted at the current size.
  const QList<QRectF>& bars() const { return _bars; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintGrid(QPainter& painter) const;
  void paintBars(QPainter& painter) const;

  QList<ModeBarEntry> _entries;
  double _top = 1;
  // Cached on resize.
  QRectF _plot;
  QList<QRectF> _bars;
};
