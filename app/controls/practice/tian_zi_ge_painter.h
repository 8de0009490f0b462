#pragma once
// The field grid (田字格) a Chinese character is written in: a square outline with a
// dashed horizontal and vertical midline, optionally filled. Used by the lesson text and
// by the practice prompt's key cap. A painter value: set its colours, then paint.

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

class TianZiGePainter {
 public:
  QColor borderColor;
  QColor guideColor;
  std::optional<QColor> fillColor;
  qreal strokeWidth = 1;

  // Paints the grid over `rect`: the fill, the outline inset by half the stroke width,
  // and the midlines dashed 3 on, 2.5 off from their start.
  void paint(QPainter& painter, const QRectF& rect) const;

  bool operator==(const TianZiGePainter&) const = default;
};

// A dashed line from `from` to `to`: dashes of 3 and gaps of 2.5 along its length,
// starting with a dash at `from`; a zero-length segment draws nothing.
void paintDashedSegment(QPainter& painter, const QPointF& from, const QPointF& to);
