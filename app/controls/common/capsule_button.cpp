/*
 * Sizes and paints a button from the values in its CapsuleStyle. sizeHint and paintEvent step
 * through the same padding, icon size and gap, so the two must change together or the label no
 * longer fits.
 */
#include "controls/common/capsule_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

CapsuleStyle CapsuleStyle::clearing() {
  return {.fill = [] { return withOpacity(ThemeTokens::red(), 0.09); },
          .foreground = [] { return ThemeTokens::red(); },
          .icon = Icon::trash};
}

CapsuleButton::CapsuleButton(const QString& label, CapsuleStyle style, QWidget* parent)
    : TapButton(parent), _style(std::move(style)) {
  setText(label);
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont CapsuleButton::labelFont() const {
  return appText(this, _style.textSize, {.weight = _style.weight});
}

QSize CapsuleButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // With the default style, an icon and a label 44 wide and 15 high, the width is 44 + 24 + 12.65
  // + 6 = 86.65, returned as 87, and the height is 15 + 14 = 29.
  qreal width = metrics.horizontalAdvance(text()) + 2 * _style.paddingX;
  if (_style.icon) {
    width += _style.iconSize + _style.iconGap;
  }
  const qreal height = std::max(metrics.height(), _style.iconSize) + 2 * _style.paddingY;
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void CapsuleButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  if (_style.fill) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(_style.fill());
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  }
  // Unlike fill, foreground is called without a check, so every style has to supply one; calling
  // an empty std::function throws.
  const QColor color = _style.foreground();
  qreal x = box.left() + _style.paddingX;
  if (_style.icon) {
    drawIcon(painter, QRectF(x, box.top(), _style.iconSize, box.height()), *_style.icon,
             _style.iconSize, color);
    x += _style.iconSize + _style.iconGap;
  }
  painter.setFont(labelFont());
  painter.setPen(color);
  painter.drawText(QRectF(x, box.top(), box.right() - x, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
  // A link has no face of its own: its ring hugs the text with a small margin.
  const bool link = !_style.fill;
  paintFocusRing(painter, link ? box.adjusted(-1, -1, 1, 1) : box,
                 link ? 6 : box.height() / 2);
}
