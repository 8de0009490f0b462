/*
 * Paints an icon button in one of two looks chosen by `_active`, on top of TapButton. setActive
 * changes the look and runs no action, so the owner must keep it in step with the state it shows.
 */
#include "controls/common/icon_btn.h"

#include <QPainter>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kRadius = 9;
constexpr qreal kIconSize = 14.95;

}  // namespace

IconBtn::IconBtn(Icon icon, const QString& tooltip, QWidget* parent, int size)
    : TapButton(parent), _icon(icon), _size(size) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setFixedSize(size, size);
}

void IconBtn::setIcon(Icon icon) {
  _icon = icon;
  update();
}

void IconBtn::setActive(bool active) {
  if (active != _active) {
    _active = active;
    update();
  }
}

void IconBtn::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  // Set before any drawing so that face, border and icon fade together.
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  if (_active) {
    paintRoundedBox(painter, box, kRadius, ThemeTokens::accent());
    drawIcon(painter, box, _icon, kIconSize, Qt::white);
  } else {
    paintRoundedBox(painter, box, kRadius, palette.subtle, palette.border);
    drawIcon(painter, box, _icon, kIconSize, palette.textMuted);
  }
  paintFocusRing(painter, box, kRadius);
}
