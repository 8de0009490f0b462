/*
 * Paints a fixed 34-pixel badge; the hue callback runs at every paint, so it must stay callable
 * while the tile lives, and clicks pass through to what lies beneath.
 */
#include "controls/settings/icon_tile.h"

#include <QPainter>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"

IconTile::IconTile(Icon icon, std::function<QColor()> hue, QWidget* parent)
    : QWidget(parent), _icon(icon), _hue(std::move(hue)) {
  setFixedSize(34, 34);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor hue = _hue();
  paintRoundedBox(painter, rect(), 9, withOpacity(hue, 0.12));
  drawIcon(painter, rect(), _icon, 16.1, hue);
}
