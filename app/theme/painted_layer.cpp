/*
 * Keeps a painted pixmap together with the size, palette and skin it was made for. draw calls
 * ensure, which repaints when isCurrent finds a difference or the pixmap is null, then copies the
 * parts asked for.
 */
#include "theme/painted_layer.h"

#include <QPainter>
#include <QWidget>

#include "theme/tokens.h"

bool PaintedLayer::isCurrent(const QWidget& context, const QSize& size) const {
  return !_pixmap.isNull() && _size == size &&
         _pixmap.devicePixelRatio() == context.devicePixelRatioF() &&
         _palette == AppPalette::of(&context) && _skin == ThemeTokens::activeSkinID();
}

const QPixmap& PaintedLayer::ensure(const QWidget& context, const QSize& size, const Paint& paint) {
  if (isCurrent(context, size)) {
    return _pixmap;
  }
  const qreal ratio = context.devicePixelRatioF();
  _size = size;
  _palette = AppPalette::of(&context);
  _skin = ThemeTokens::activeSkinID();
  // Allocated in device pixels: 100 × 40 at ratio 1.5 becomes 150 × 60. An empty size gives a null
  // pixmap, which a QPainter cannot paint on.
  _pixmap = QPixmap((QSizeF(size) * ratio).toSize());
  _pixmap.setDevicePixelRatio(ratio);
  _pixmap.fill(Qt::transparent);
  if (!size.isEmpty()) {
    QPainter painter(&_pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(context.font());
    paint(painter);
  }
  return _pixmap;
}

void PaintedLayer::draw(QPainter& painter, const QWidget& context, const QSize& size,
                        const QRegion& area, const Paint& paint, const QPoint& origin) {
  const QPixmap& pixmap = ensure(context, size, paint);
  if (pixmap.isNull()) {
    return;
  }
  const qreal ratio = pixmap.devicePixelRatio();
  const QRect bounds(QPoint(0, 0), size);
  // Rectangle by rectangle: the bounding box of scattered repaints could be most of it.
  for (const QRect& damaged : area) {
    const QRect part = damaged & bounds;
    if (part.isEmpty()) {
      continue;
    }
    // The target is in logical units and the source in device pixels, hence the ratio: x = 10 at
    // ratio 1.5 reads from pixel 15.
    painter.drawPixmap(QRectF(part.translated(origin)), pixmap,
                       QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}
