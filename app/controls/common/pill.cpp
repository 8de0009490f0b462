/*
 * Paints a tinted capsule with an icon and a label, sized from the same constants and font that
 * the painting uses. A plain colour is wrapped in a function, so both kinds of hue take one path:
 * the function is called afresh on each paint. A new label asks for a new size, whereas a new
 * colour only repaints.
 */
#include "controls/common/pill.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kIconSize = 10.35;
constexpr qreal kGap = 5;
constexpr qreal kHorizontalPadding = 10;
constexpr qreal kVerticalPadding = 4;

QFont labelFont(const QWidget* context) {
  return appText(context, 11, {.weight = 600});
}

}  // namespace

Pill::Pill(const QString& label, Icon icon, const QColor& color, QWidget* parent)
    : Pill(
          label, icon, [color] { return color; }, parent) {}

// The function is called at paint time without a check, so it must hold a callable.
Pill::Pill(const QString& label, Icon icon, std::function<QColor()> color, QWidget* parent)
    : QWidget(parent), _label(label), _icon(icon), _color(std::move(color)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Pill::setLabel(const QString& label) {
  _label = label;
  // The Fixed policy ties the pill to sizeHint(), so the layout has to ask for it again.
  updateGeometry();
  update();
}

void Pill::setColor(const QColor& color) {
  setColor([color] { return color; });
}

void Pill::setColor(std::function<QColor()> color) {
  _color = std::move(color);
  update();
}

QSize Pill::sizeHint() const {
  const QFontMetricsF metrics(labelFont(this));
  // A label 30 wide gives 10.35 + 5 + 30 + 20 = 65.35, rounded up to 66.
  const qreal width = kIconSize + kGap + metrics.horizontalAdvance(_label) + 2 * kHorizontalPadding;
  const qreal height = std::max(kIconSize, metrics.height()) + 2 * kVerticalPadding;
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void Pill::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  const QColor color = _color();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(color, 0.12));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  const QRectF iconBox(box.left() + kHorizontalPadding, box.top(), kIconSize, box.height());
  drawIcon(painter, iconBox, _icon, kIconSize, color);
  painter.setFont(labelFont(this));
  painter.setPen(color);
  // At that width of 66 the text starts at 25.35 and gets 66 - 10 - 20.35 - 5 + 1 = 31.65, a
  // little more than the 30 it needs.
  const QRectF textBox(iconBox.right() + kGap, box.top(),
                       box.right() - kHorizontalPadding - iconBox.right() - kGap + 1, box.height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, _label);
}
