#pragma once
// A line chart of values over runs, oldest on the left: a 0-based scale with four
// labelled grid lines, the line over a soft area in its colour, a dot per point and
// the dates of the first, middle and last points. Screen readers get a summary of the
// values as its description.

#include <QColor>
#include <QWidget>

#include <optional>

#include "controls/stats/charts.h"

class TrendChart final : public QWidget {
  Q_OBJECT

 public:
  // `maxValue` is the top of the scale; without it the data decide.
  TrendChart(QList<TrendPoint> points, QColor color, std::optional<double> maxValue,
             QWidget* parent = nullptr);

  const QList<TrendPoint>& points() const { return _points; }
  double scaleTop() const { return _top; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintGrid(QPainter& painter) const;
  void paintSeries(QPainter& painter) const;
  void paintDates(QPainter& painter) const;
  QString summary() const;

  QList<TrendPoint> _points;
  QColor _color;
  double _top = 1;
  // Cached on resize.
  QRectF _plot;
  QList<QPointF> _positions;
};
