/*
 * Measures and paints text in a font built anew from the stored size and weight on each use.
 * Setters that alter the measurements call updateGeometry() so that the layout asks for the hints
 * again, while colour and alignment only repaint. Wrapping switches both the hints and the
 * painting from one elided line to a paragraph.
 */
#include "controls/common/text_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"

TextLabel::TextLabel(const QString& text, qreal size, int weight, ColorOf color, QWidget* parent)
    : QWidget(parent), _text(text), _size(size), _weight(weight), _color(std::move(color)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(text);
}

TextLabel::ColorOf TextLabel::textColor() {
  return [](const QWidget* w) { return AppPalette::of(w).text; };
}

TextLabel::ColorOf TextLabel::mutedColor() {
  return [](const QWidget* w) { return AppPalette::of(w).textMuted; };
}

TextLabel::ColorOf TextLabel::faintColor() {
  return [](const QWidget* w) { return AppPalette::of(w).textFaint; };
}

void TextLabel::setText(const QString& text) {
  if (text == _text) {
    return;
  }
  _text = text;
  // The text is painted by hand, so assistive tools learn of it only through the accessible name.
  setAccessibleName(text);
  updateGeometry();
  update();
}

void TextLabel::setColor(ColorOf color) {
  _color = std::move(color);
  update();
}

void TextLabel::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  update();
}

void TextLabel::setWordWrap(bool wrap) {
  _wrap = wrap;
  QSizePolicy policy = sizePolicy();
  // Keeps the policy's flag in step with hasHeightForWidth(), which returns the same _wrap.
  policy.setHeightForWidth(wrap);
  setSizePolicy(policy);
  updateGeometry();
}

QFont TextLabel::font() const {
  return appText(this, _size, {.weight = _weight});
}

QSize TextLabel::sizeHint() const {
  const QFontMetricsF metrics(font());
  if (_wrap) {
    // A paragraph has no natural width, so 240 is proposed with the height the text needs there.
    return {240, heightForWidth(240)};
  }
  // Rounding down would make the label elide its own text at its preferred width; an advance of
  // 57.3 gives 58 + 1 = 59.
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(_text))) + 1,
          static_cast<int>(std::ceil(metrics.height()))};
}

QSize TextLabel::minimumSizeHint() const {
  if (_wrap) {
    return {40, heightForWidth(40)};
  }
  return {20, sizeHint().height()};
}

int TextLabel::heightForWidth(int width) const {
  const QFontMetricsF metrics(font());
  // The huge height leaves only the width to limit the text, so the result is the full wrapped
  // height.
  const QRectF box = metrics.boundingRect(QRectF(0, 0, width, 1e6),
                                          Qt::TextWordWrap | (_alignment & Qt::AlignHorizontal_Mask),
                                          _text);
  return static_cast<int>(std::ceil(box.height()));
}

void TextLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFont f = font();
  painter.setFont(f);
  painter.setPen(_color(this));
  if (_wrap) {
    painter.drawText(QRectF(rect()), Qt::TextWordWrap | _alignment, _text);
    return;
  }
  painter.drawText(QRectF(rect()), _alignment,
                   QFontMetricsF(f).elidedText(_text, Qt::ElideRight, width()));
}
