/*
 * Paints an icon in a fixed square button, with a disc behind it and a stronger ink while the
 * pointer is over it or it is held down. Both conditions are read at paint time rather than
 * stored.
 */
#include "controls/common/round_icon_button.h"

#include <QPainter>

#include "theme/app_palette.h"

RoundIconButton::RoundIconButton(Icon icon, qreal iconSize, int diameter, const QString& name,
                                 Surface surface, QWidget* parent)
    : TapButton(parent), _icon(icon), _iconSize(iconSize), _surface(surface) {
  setFixedSize(diameter, diameter);
  setToolTip(name);
  setAccessibleName(name);
  // Makes Qt repaint when the pointer enters or leaves, which the look in paintEvent() depends on.
  setAttribute(Qt::WA_Hover);
}

void RoundIconButton::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const bool lit = underMouse() || isDown();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  if (lit) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(_surface == Surface::card ? palette.subtle : palette.border);
    painter.drawEllipse(box);
  }
  const QColor rest = _surface == Surface::card ? palette.textMuted : palette.textFaint;
  drawIcon(painter, box, _icon, _iconSize, lit ? palette.text : rest);
  paintFocusRing(painter, box, box.height() / 2);
}
