/*
 * Draws and measures the small pieces boards share: rounded boxes, centred text lines, seed
 * colours and fitted fonts. Nothing is kept between calls; capsules go through the box painter,
 * and fitting measures the text before shrinking the font.
 */
#include "controls/games/game_board_paint.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "theme/cached_text.h"
#include "theme/text_styles.h"

QColor seedColor(double seed, double saturation, double value) {
  // The clamp keeps the hue within the 0 … 1 that fromHsvF accepts; a seed of 0.5 lands just under
  // 180 degrees.
  const double hue = std::clamp(seed, 0.0, 1.0) * 359.999 / 360.0;
  return QColor::fromHsvF(static_cast<float>(hue), static_cast<float>(saturation),
                          static_cast<float>(value));
}

void paintCapsule(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& border,
                  qreal borderWidth) {
  paintBoardBox(painter, box, box.height() / 2, fill, border, borderWidth);
}

void paintBoardBox(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
                   const QColor& border, qreal borderWidth) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(fill);
  // A pen of width 0 would still draw a one-pixel line in Qt, so such a border takes the branch
  // without a pen.
  if (border.alpha() > 0 && borderWidth > 0) {
    painter.setPen(QPen(border, borderWidth));
    const qreal inset = borderWidth / 2;
    // The stroke is centred on its path, so insetting by half its width keeps it inside the box.
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    const qreal r = std::min(radius, std::min(inner.width(), inner.height()) / 2);
    // With radius 20 and border 2 on a 100 by 40 box, r is 19 and the corners get 18; a radius not
    // above the inset stays as r.
    painter.drawRoundedRect(inner, r - inset > 0 ? r - inset : r, r - inset > 0 ? r - inset : r);
  } else {
    painter.setPen(Qt::NoPen);
    const qreal r = std::min(radius, std::min(box.width(), box.height()) / 2);
    painter.drawRoundedRect(box, r, r);
  }
  painter.restore();
}

QFont boardFont(const QWidget* context, qreal size, int weight, bool mono) {
  return appText(context, size, {.weight = weight, .mono = mono});
}

QFont shrunkToFit(QFont font, const QString& text, qreal width) {
  const qreal natural = textWidth(font, text);
  if (natural <= width || natural <= 0 || width <= 0)
    return font;
  // Text 200 wide at 20 pixels gets 15 for a width of 150; the floor of 6 means very long text can
  // still overflow.
  setPixelSizeF(font, std::max<qreal>(6, pixelSizeF(font) * width / natural));
  return font;
}

qreal textWidth(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

qreal paintCenteredLine(QPainter& painter, const QFont& font, const QColor& color,
                        const QString& text, qreal centerX, qreal top) {
  const QFontMetricsF metrics(font);
  const qreal width = metrics.horizontalAdvance(text);
  painter.setFont(font);
  painter.setPen(color);
  drawCachedText(painter, QPointF(centerX - width / 2, top + metrics.ascent()), text);
  return metrics.height();
}
