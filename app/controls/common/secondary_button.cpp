/*
 * Sizes and paints a bordered capsule with a centred label. Label and compact mode determine the
 * size, so their setters request a new layout as well as a repaint, and labelFont() serves both
 * measuring and drawing.
 */
#include "controls/common/secondary_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

SecondaryButton::SecondaryButton(const QString& label, QWidget* parent) : TapButton(parent) {
  setText(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SecondaryButton::setLabel(const QString& label) {
  setText(label);
  updateGeometry();
  update();
}

void SecondaryButton::setCompact(bool compact) {
  _compact = compact;
  updateGeometry();
  update();
}

QFont SecondaryButton::labelFont() const {
  return appText(this, _compact ? 12 : 13, {.weight = 600});
}

QSize SecondaryButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  const qreal padding = _compact ? 16 : 22;
  // These heights and paddings repeat those of PrimaryButton and must change together with them. A
  // compact label 48 wide with metrics 15 high gives 48 + 32 = 80 by max(34, 27) = 34.
  const qreal height = std::max<qreal>(_compact ? 34 : 42, metrics.height() + (_compact ? 12 : 18));
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 2 * padding)),
          static_cast<int>(std::ceil(height))};
}

void SecondaryButton::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  paintRoundedBox(painter, box, box.height() / 2, palette.subtle, palette.border);
  painter.setFont(labelFont());
  painter.setPen(palette.text);
  painter.drawText(box, Qt::AlignCenter, text());
  paintFocusRing(painter, box, box.height() / 2);
}
