/*
 * Draws one icon, calling the colour function at each paint; the function must hold a callable, or
 * that call throws.
 */
#include "controls/common/icon_view.h"

#include <QPainter>

#include <cmath>

IconView::IconView(Icon icon, qreal size, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), _icon(icon), _size(size), _color(std::move(color)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(Icon icon) {
  _icon = icon;
  update();
}

void IconView::setColor(std::function<QColor()> color) {
  _color = std::move(color);
  update();
}

QSize IconView::sizeHint() const {
  // Rounding up keeps a fractional icon from being cut: 14.95 asks for 15 pixels.
  const int edge = static_cast<int>(std::ceil(_size));
  return {edge, edge};
}

void IconView::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  drawIcon(painter, rect(), _icon, _size, _color());
}
