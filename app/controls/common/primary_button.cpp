/*
 * Sizes and paints a filled capsule button and keeps its glow in step with it. The label, icon and
 * compact mode feed both sizeHint() and paintEvent(), which must agree on font, icon size and gap
 * or the content no longer fits the capsule. The glow is a separate ShadowLayer that gets its
 * colour, strength and corner radius through callbacks into the button.
 */
#include "controls/common/primary_button.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/common/shadow_layer.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kIconGap = 7;

}  // namespace

PrimaryButton::PrimaryButton(const QString& label, QWidget* parent) : TapButton(parent) {
  setText(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The callbacks read the button's state when they are called, so a later colour, enabled state
  // or height needs no new layer. Half the height matches the rounded ends of the face.
  _shadow = new ShadowLayer(
      this,
      [this] {
        const qreal opacity = isEnabled() ? 0.3 : 0.3 * disabledOpacity();
        return BoxShadow{withOpacity(effectiveColor(), opacity), 8, QPointF(0, 4)};
      },
      [this] { return height() / 2.0; });
}

void PrimaryButton::setLabel(const QString& label) {
  setText(label);
  updateGeometry();
  update();
}

// Colour has no effect on the size, so no new layout is requested; the glow is a layer of its own
// and needs its own repaint.
void PrimaryButton::setColor(std::optional<QColor> color) {
  _color = color;
  update();
  _shadow->update();
}

void PrimaryButton::setIcon(std::optional<Icon> icon) {
  _icon = icon;
  updateGeometry();
  update();
}

void PrimaryButton::setCompact(bool compact) {
  _compact = compact;
  updateGeometry();
  update();
}

QColor PrimaryButton::effectiveColor() const {
  return _color.value_or(ThemeTokens::accent());
}

QFont PrimaryButton::labelFont() const {
  return appText(this, _compact ? 12 : 13, {.weight = 600});
}

QSize PrimaryButton::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  qreal width = metrics.horizontalAdvance(text());
  if (_icon) {
    width += iconSize() + kIconGap;
  }
  const qreal padding = _compact ? 16 : 22;
  // The minimum height holds until the font outgrows it: 42 suffices for metrics up to 24 high,
  // and the compact 34 for metrics up to 22.
  const qreal height = std::max<qreal>(_compact ? 34 : 42, metrics.height() + (_compact ? 12 : 18));
  return {static_cast<int>(std::ceil(width + 2 * padding)), static_cast<int>(std::ceil(height))};
}

void PrimaryButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  const QColor color = effectiveColor();
  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, color);
  fill.setColorAt(1, withOpacity(color, 0.82));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

  const QFont font = labelFont();
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text());
  const qreal contentWidth = textWidth + (_icon ? iconSize() + kIconGap : 0);
  // Icon, gap and label are centred as one block. With a label 52 wide and an icon, the button is
  // 117 wide and the block 72.8, so the icon starts at 58.5 - 36.4 = 22.1 and the text at 42.9.
  qreal x = box.center().x() - contentWidth / 2;
  if (_icon) {
    drawIcon(painter, QRectF(x, box.top(), iconSize(), box.height()), *_icon, iconSize(),
             Qt::white);
    x += iconSize() + kIconGap;
  }
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(x, box.top(), textWidth + 1, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
  paintFocusRing(painter, box, box.height() / 2);
}
