/*
 * Paints the gradient face and the icon from stored values, of which only the icon can change
 * later. The glow is not part of paintEvent: a separate ShadowLayer draws it and reads the radius
 * from the badge.
 */
#include "controls/common/gradient_badge.h"

#include <QLinearGradient>
#include <QPainter>

#include "controls/common/shadow_layer.h"

GradientBadge::GradientBadge(std::pair<QColor, QColor> colors, Icon icon, int size, qreal radius,
                             qreal iconSize, QWidget* parent)
    : QWidget(parent),
      _colors(std::move(colors)),
      _icon(icon),
      _radius(radius),
      _iconSize(iconSize) {
  setFixedSize(size, size);
}

void GradientBadge::setIcon(Icon icon) {
  _icon = icon;
  update();
}

void GradientBadge::setGlow(const BoxShadow& glow) {
  // Each call makes a further layer and nothing here removes the earlier one, so set the glow once
  // per badge.
  new ShadowLayer(this, [glow] { return glow; }, [this] { return _radius; }, true);
}

void GradientBadge::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(rect().topLeft(), rect().bottomRight());
  fill.setColorAt(0, _colors.first);
  fill.setColorAt(1, _colors.second);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect(), _radius, _radius);
  drawIcon(painter, rect(), _icon, _iconSize, Qt::white);
}
