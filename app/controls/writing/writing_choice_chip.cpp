/*
 * Sizes and paints a capsule button whose colours slide between a soft and a green look.
 * setSelected records the choice at once and hands it to the animated flag, whose value paintEvent
 * reads as t to mix fill, outline and label colour. sizeHint and paintEvent build on the same
 * padding and swatch constants, so a change to one layout has to be made in the other.
 */
#include "controls/writing/writing_choice_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "controls/common/animated_flag.h"
#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kLabelSize = 11.5;
constexpr int kPadX = 9;
constexpr int kPadY = 4;
constexpr qreal kSwatch = 9;
constexpr int kSwatchGap = 5;
constexpr int kAnimationMs = 120;

}  // namespace

WritingChoiceChip::WritingChoiceChip(const QString& label, QWidget* parent)
    : TapButton(parent), _flag(new AnimatedFlag(this, kAnimationMs)) {
  setText(label);
  setAccessibleName(label);
  // A tap does not toggle anything here; the owner decides and calls setSelected.
  setCheckable(false);
}

void WritingChoiceChip::setSelected(bool selected) {
  if (_selected == selected)
    return;
  _selected = selected;
  _flag->set(selected);
  // Being uncheckable, the chip has no checked state to report, so the description tells screen
  // readers about the choice.
  setAccessibleDescription(selected ? QStringLiteral("已选中") : QString());
  updateGeometry();
  update();
}

void WritingChoiceChip::setSwatch(const QColor& fill, const QColor& border) {
  _swatchFill = fill;
  _swatchBorder = border;
  updateGeometry();
}

void WritingChoiceChip::setLabelFamilies(const QStringList& families) {
  _families = families;
  updateGeometry();
}

QFont WritingChoiceChip::labelFont(bool bold) const {
  QFont font = appText(this, kLabelSize, {.weight = bold ? 600 : 400});
  // An empty list keeps the family that appText chose.
  if (!_families.isEmpty())
    font.setFamilies(_families);
  return font;
}

QSize WritingChoiceChip::sizeHint() const {
  // Measured bold, so that selecting a chip never changes its size.
  const QFontMetricsF metrics(labelFont(true));
  // A label 40 wide with a swatch gives 40 + 18 + 14 = 72.
  qreal width = metrics.horizontalAdvance(text()) + 2 * kPadX;
  if (_swatchFill)
    width += kSwatch + kSwatchGap;
  return {qCeil(width), qCeil(metrics.height()) + 2 * kPadY};
}

void WritingChoiceChip::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor green = ThemeTokens::green();
  const qreal t = _flag->value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = box.height() / 2;
  paintRoundedBox(painter, box, radius, lerpColor(palette.subtle, withOpacity(green, 0.14), t),
                  lerpColor(palette.border, withOpacity(green, 0.55), t));
  qreal x = kPadX;
  if (_swatchFill) {
    const QRectF swatch(x, (height() - kSwatch) / 2, kSwatch, kSwatch);
    painter.setPen(QPen(_swatchBorder, 1));
    painter.setBrush(*_swatchFill);
    painter.drawRoundedRect(swatch, 2.5, 2.5);
    x += kSwatch + kSwatchGap;
  }
  // The weight changes at once while the colours fade; the bold measure in sizeHint already holds
  // the room for it.
  painter.setFont(labelFont(_selected));
  painter.setPen(lerpColor(palette.textMuted, green, t));
  painter.drawText(QRectF(x, 0, width() - x - kPadX + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
  paintFocusRing(painter, rect(), radius + 1);
}
