/*
 * Sizes and paints a capsule around its label, with fill and text in one hue fetched from the
 * callback at each paint. sizeHint and paintEvent share labelFont, so the measured text is the
 * drawn one.
 */
#include "controls/settings/tint_chip_button.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

TintChipButton::TintChipButton(const QString& label, std::function<QColor()> hue, QWidget* parent)
    : TapButton(parent), _hue(std::move(hue)) {
  setText(label);
  setAccessibleName(label);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont TintChipButton::labelFont() const {
  return appText(this, 11, {.weight = 600});
}

QSize TintChipButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // A label 50 wide and 15 high gives 78 by 30, since 15 + 12 = 27 is below the minimum height.
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 28)),
          static_cast<int>(std::ceil(std::max<qreal>(30, metrics.height() + 12)))};
}

void TintChipButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // click() takes the same path as a mouse click, and returning keeps the key from the base
    // class.
    click();
    return;
  }
  TapButton::keyPressEvent(event);
}

void TintChipButton::paintEvent(QPaintEvent* /*event*/) {
  const QColor hue = _hue();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Set before anything is drawn, so fill, label and focus ring fade together.
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  paintRoundedBox(painter, box, box.height() / 2, withOpacity(hue, 0.09));
  painter.setFont(labelFont());
  painter.setPen(hue);
  painter.drawText(box, Qt::AlignCenter, text());
  paintFocusRing(painter, box, box.height() / 2);
}
