/*
 * Paints a chip in two layers: `paintChip` fills a kept picture with box, icon and label, and
 * `paintEvent` draws the figure over it. `setValue` therefore repaints just the figure's box and
 * asks for a new layout only when the figure needs more width than before. Fonts and label width
 * are measured on first use and dropped on polish and on font or style changes, together with the
 * kept picture, which was drawn with them.
 */
#include "controls/practice/header_stat.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kIconSize = 10.35;
constexpr qreal kGap = 6;
constexpr qreal kPadX = 9;
constexpr qreal kPadY = 5;
constexpr qreal kRadius = 8;

}  // namespace

// The reference points into the cached optional, so it must not be held across a reset in
// `changeEvent` or `event`.
const QFont& HeaderStat::labelFont() const {
  if (!_labelFont) {
    _labelFont = appText(this, 8);
  }
  return *_labelFont;
}

const QFont& HeaderStat::valueFont() const {
  if (!_valueFont) {
    _valueFont = appText(this, 12, {.weight = 600});
  }
  return *_valueFont;
}

HeaderStat::HeaderStat(const QString& label, Icon icon, std::function<QColor()> color,
                       QWidget* parent)
    : QWidget(parent), _label(label), _icon(icon), _color(std::move(color)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(label);
}

void HeaderStat::setValue(const QString& value) {
  if (value == _value) {
    return;
  }
  _value = value;
  setAccessibleDescription(value);
  const int width = contentWidth(value);
  // The width only grows here: going from "100%" to "9%" keeps the wider chip and skips the layout
  // pass.
  if (width > _width) {
    _width = width;
    updateGeometry();
  }
  // The label and the icon stay; a figure's glyphs may reach a pixel beyond their box.
  update(valueBox().toAlignedRect().adjusted(-1, -1, 1, 1) & rect());
}

void HeaderStat::setColor(std::function<QColor()> color) {
  _color = std::move(color);
  // The icon's tint is part of the kept picture, so a plain repaint would not be enough.
  _chip.invalidate();
  update();
}

int HeaderStat::contentWidth(const QString& value) const {
  // The label never changes after construction, so its width stays valid until the fonts are
  // reset.
  if (!_labelWidth) {
    _labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(_label);
  }
  // Figure by figure: a string's advance shapes the whole text on every tick and key,
  // while a character's comes from the font's table. Figures do not kern, so the sum is
  // the width (and an overestimate at worst, which only widens the chip).
  const QFontMetricsF metrics(valueFont());
  qreal figures = 0;
  for (const QChar c : value) {
    figures += metrics.horizontalAdvance(c);
  }
  const qreal text = std::max(*_labelWidth, figures);
  // The fixed parts take 18 + 10.35 + 6 = 34.35; with 30 of text that is 64.35, rounded up to 65
  // so that the text is not cut short.
  return static_cast<int>(std::ceil(2 * kPadX + kIconSize + kGap + text));
}

QSize HeaderStat::sizeHint() const {
  // Zero means not measured yet. Later calls return the kept width, which `setValue` may have
  // widened meanwhile.
  if (_width == 0) {
    // Room for a typical figure from the start ("00:00", "100%").
    _width = std::max(contentWidth(QStringLiteral("00:00")), contentWidth(_value));
  }
  const qreal height =
      2 * kPadY + QFontMetricsF(labelFont()).height() + QFontMetricsF(valueFont()).height();
  return {_width, static_cast<int>(std::ceil(height))};
}

void HeaderStat::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    _labelFont.reset();
    _valueFont.reset();
    _labelWidth.reset();
    _chip.invalidate();
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

bool HeaderStat::event(QEvent* event) {
  if (event->type() == QEvent::Polish) {
    // Shown for the first time, in its final place: its fonts and width are known now.
    _labelFont.reset();
    _valueFont.reset();
    _labelWidth.reset();
    _chip.invalidate();
    // Discards a width that `setValue` or `sizeHint` may have measured before polishing, so the
    // next `sizeHint` starts again from the final fonts.
    _width = 0;
    updateGeometry();
  }
  return QWidget::event(event);
}

void HeaderStat::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // `_color` must hold a callable, as it is called without a check. Comparing its result with the
  // colour last drawn catches a change that did not come through `setColor`, before the kept
  // picture is used.
  const QColor color = _color();
  if (color != _chipColor) {
    _chipColor = color;
    _chip.invalidate();
  }
  _chip.draw(painter, *this, size(), event->region(),
             [this](QPainter& painter) { paintChip(painter); });
  const QRectF box = valueBox();
  // A repaint that misses the figure's box ends here, once the chip is drawn.
  if (!event->region().intersects(box.toAlignedRect())) {
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(valueFont());
  painter.setPen(AppPalette::of(this).text);
  drawCachedFigure(painter, box, Qt::AlignLeft | Qt::AlignVCenter, _value);
}

// Must match the insets and text start used in `paintChip`: the figure takes whatever height the
// label leaves, and `setValue` repaints by this same box.
QRectF HeaderStat::valueBox() const {
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const qreal textLeft = inner.left() + kIconSize + kGap;
  const qreal labelHeight = QFontMetricsF(labelFont()).height();
  return {textLeft, inner.top() + labelHeight, inner.right() - textLeft,
          inner.height() - labelHeight};
}

void HeaderStat::paintChip(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(palette.border, 0.7), 1));
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(box, kRadius, kRadius);

  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  drawIcon(painter, QRectF(inner.left(), inner.top(), kIconSize, inner.height()), _icon, kIconSize,
           _chipColor);
  const qreal textLeft = inner.left() + kIconSize + kGap;
  const qreal labelHeight = QFontMetricsF(labelFont()).height();
  painter.setFont(labelFont());
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(textLeft, inner.top(), inner.right() - textLeft, labelHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, _label);
}
