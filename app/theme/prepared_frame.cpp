/*
 * Paints a widget's coming look into a pixmap and copies it later. schedule posts an event to the
 * owner, and takeRequest recognises it so that the owner can call prepare. covers has to be asked
 * before draw, since draw checks nothing itself.
 */
#include "theme/prepared_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "theme/tokens.h"

namespace {

QEvent::Type requestType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace

void PreparedFrame::schedule(QWidget& owner) {
  if (!_scheduled) {
    _scheduled = true;
    QCoreApplication::postEvent(&owner, new QEvent(requestType()), Qt::LowEventPriority);
  }
}

bool PreparedFrame::takeRequest(const QEvent& event) {
  if (event.type() != requestType()) {
    return false;
  }
  // Cleared before the owner prepares anything, so a schedule made during the preparation posts a
  // new event.
  _scheduled = false;
  return true;
}

void PreparedFrame::prepare(const QWidget& context, const QRegion& area, const Paint& paint) {
  const QRegion inside = area & context.rect();
  if (inside.isEmpty()) {
    clear();
    return;
  }
  const qreal ratio = context.devicePixelRatioF();
  const QSize pixels = (QSizeF(context.size()) * ratio).toSize();
  // One picture of the control's size, kept from key to key, so that its pixels lie on
  // the screen's grid exactly as the control's own do.
  if (_pixmap.size() != pixels || _pixmap.devicePixelRatio() != ratio) {
    _pixmap = QPixmap(pixels);
    _pixmap.setDevicePixelRatio(ratio);
  }
  _palette = AppPalette::of(&context);
  _skin = ThemeTokens::activeSkinID();
  _area = inside;
  QPainter painter(&_pixmap);
  painter.setClipRegion(inside);
  // Source mode overwrites the old pixels with transparency; in the default mode a transparent
  // fill would change nothing. The clip keeps the fill of the bounding box within the area.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(inside.boundingRect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setFont(context.font());
  paint(painter, inside);
}

bool PreparedFrame::covers(const QWidget& context, const QRegion& area) const {
  const qreal ratio = context.devicePixelRatioF();
  // After clear the area is empty, and then even an empty request is not covered.
  return !_area.isEmpty() && (area - _area).isEmpty() && _pixmap.devicePixelRatio() == ratio &&
         _pixmap.size() == (QSizeF(context.size()) * ratio).toSize() &&
         _palette == AppPalette::of(&context) && _skin == ThemeTokens::activeSkinID();
}

void PreparedFrame::draw(QPainter& painter, const QRegion& area) const {
  const qreal ratio = _pixmap.devicePixelRatio();
  for (const QRect& part : area) {
    painter.drawPixmap(QRectF(part), _pixmap,
                       QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

void PreparedFrame::clear() {
  // The pixmap stays allocated, so the next prepare at the same size and ratio can reuse it.
  _area = QRegion();
}
