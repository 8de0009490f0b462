/*
 * Sizes and paints a capsule from its text alone. `sizeHint` and `paintEvent` must use the same
 * size and weight, or the label would no longer fit its box. Hover is read straight from the
 * widget at paint time, with no animation.
 */
#include "controls/shell/banner_button.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kTextSize = 11.5;

}  // namespace

BannerButton::BannerButton(const QString& label, std::function<QColor()> hue, QWidget* parent)
    : TapButton(parent), _hue(std::move(hue)) {
  // Makes Qt repaint on enter and leave, which the `underMouse` test in `paintEvent` relies on.
  setAttribute(Qt::WA_Hover);
  setText(label);
  setAccessibleName(label);
}

void BannerButton::setLabel(const QString& label) {
  setText(label);
  // A new text changes `sizeHint`. This informs a layout; an owner that places the button by hand
  // must resize it itself.
  updateGeometry();
  update();
}

QSize BannerButton::sizeHint() const {
  const QFontMetricsF metrics(appText(this, kTextSize, {.weight = 600}));
  // At least 26 high, growing once the font needs more than 18. The 30 added to the width leaves
  // 15 on either side of the text.
  const qreal height = std::max<qreal>(26, metrics.height() + 8);
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()) + 30)),
          static_cast<int>(std::ceil(height))};
}

void BannerButton::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const bool hovered = isEnabled() && underMouse();
  paintRoundedBox(painter, box, box.height() / 2, hovered ? palette.subtle : palette.card,
                  withOpacity(_hue(), 0.55));
  painter.setFont(appText(this, kTextSize, {.weight = 600}));
  painter.setPen(palette.text);
  painter.drawText(box, Qt::AlignCenter, text());
  paintFocusRing(painter, box, box.height() / 2);
}
