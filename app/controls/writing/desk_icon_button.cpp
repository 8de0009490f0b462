/*
 * Draws a tinted button with an icon and an optional label, and computes a size to match. sizeHint
 * and paintEvent use the same paddings and the same label font, so the text fits the space
 * measured for it; change them together.
 */
#include "controls/writing/desk_icon_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kIconSize = 14;
constexpr int kPadX = 10;
constexpr int kPadY = 4;
constexpr int kGap = 4;

}  // namespace

DeskIconButton::DeskIconButton(Icon icon, const QString& label, std::function<QColor()> hue,
                               QWidget* parent)
    : TapButton(parent), _icon(icon), _hue(std::move(hue)) {
  // Makes Qt repaint the button when the pointer enters or leaves, which the stronger fill in
  // paintEvent relies on.
  setAttribute(Qt::WA_Hover);
  setText(label);
  // A button with only an icon gets no accessible name here, so its owner has to set one.
  if (!label.isEmpty())
    setAccessibleName(label);
}

void DeskIconButton::setSquare(int size) {
  _square = size;
  setFixedSize(size, size);
}

QFont DeskIconButton::labelFont() const { return appText(this, 11, {.weight = 600}); }

QSize DeskIconButton::sizeHint() const {
  if (_square > 0)
    return {_square, _square};
  // Without a label the width is 2 × 10 + 14 = 34; a label 30 wide adds 4 + 30 and gives 68.
  // Fractions are rounded up so that the text is not cut.
  const QFontMetricsF metrics(labelFont());
  const qreal label = text().isEmpty() ? 0 : kGap + metrics.horizontalAdvance(text());
  return {qCeil(2 * kPadX + kIconSize + label),
          qCeil(qMax<qreal>(metrics.height(), kIconSize) + 2 * kPadY)};
}

void DeskIconButton::paintEvent(QPaintEvent* /*event*/) {
  // The hue function is called on each paint, so it must not be empty.
  const QColor hue = _hue();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  // The default radius of 99 is cut to half the height, which gives fully round ends.
  const qreal radius = qMin(_radius, box.height() / 2);
  // Under the pointer the fill is half as strong again, by default 0.18 instead of 0.12.
  paintRoundedBox(painter, box, radius, withOpacity(hue, _fillOpacity * (underMouse() ? 1.5 : 1)));
  if (text().isEmpty()) {
    drawIcon(painter, box, _icon, kIconSize, hue);
  } else {
    drawIcon(painter, QRectF(kPadX, 0, kIconSize, height()), _icon, kIconSize, hue);
    painter.setFont(labelFont());
    painter.setPen(hue);
    painter.drawText(box.adjusted(kPadX + kIconSize + kGap, 0, 0, 0),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
  }
  paintFocusRing(painter, box, radius + 1);
}
