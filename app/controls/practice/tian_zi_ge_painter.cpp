/*
 * Strokes a square outline and two dashed midlines; each dash is a separate line drawn with
 * whatever pen is already set.
 */
#include "controls/practice/tian_zi_ge_painter.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kDash = 3;
constexpr qreal kGap = 2.5;

}  // namespace

void paintDashedSegment(QPainter& painter, const QPointF& from, const QPointF& to) {
  const QLineF line(from, to);
  const qreal length = line.length();
  // A zero length never enters the loop, so nothing divides by it. At length 35 the last dash
  // starts at 33 and is cut at 35.
  for (qreal d = 0; d < length; d += kDash + kGap) {
    painter.drawLine(line.pointAt(d / length), line.pointAt(std::min(d + kDash, length) / length));
  }
}

void TianZiGePainter::paint(QPainter& painter, const QRectF& rect) const {
  painter.save();
  if (fillColor) {
    painter.fillRect(rect, *fillColor);
  }
  const qreal half = strokeWidth / 2;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(borderColor, strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.drawRect(rect.adjusted(half, half, -half, -half));
  // Flat caps keep the gaps at 2.5; square ones would narrow them to 1.5.
  painter.setPen(QPen(guideColor, 1.0, Qt::SolidLine, Qt::FlatCap));
  const QPointF centre = rect.center();
  paintDashedSegment(painter, QPointF(rect.left(), centre.y()), QPointF(rect.right(), centre.y()));
  paintDashedSegment(painter, QPointF(centre.x(), rect.top()), QPointF(centre.x(), rect.bottom()));
  painter.restore();
}
