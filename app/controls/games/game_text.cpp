/*
 * Measures and paints one string. The font and colour are worked out on each use instead of being
 * stored, so sizeHint, heightForWidth and paintEvent agree on the same font. Setters that can
 * alter the measured size call updateGeometry to make the parent layout ask again, while colour
 * and alignment need only a repaint.
 */
#include "controls/games/game_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/accessible_role.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

GameText::GameText(const QString& text, qreal size, int weight, ColorFn color, QWidget* parent)
    : QWidget(parent), _text(text), _size(size), _weight(weight), _color(std::move(color)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleRole(this, QAccessible::StaticText);
  setAccessibleName(_text);
}

void GameText::setText(const QString& text) {
  if (text == _text)
    return;
  _text = text;
  setAccessibleName(_text);
  updateGeometry();
  update();
}

void GameText::setColor(ColorFn color) {
  _color = std::move(color);
  update();
}

void GameText::setWrap(bool wrap) {
  _wrap = wrap;
  QSizePolicy policy = sizePolicy();
  // Keeps the size policy in step with hasHeightForWidth, which returns _wrap.
  policy.setHeightForWidth(wrap);
  setSizePolicy(policy);
  updateGeometry();
}

void GameText::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  update();
}

void GameText::setMono(bool mono) {
  _mono = mono;
  updateGeometry();
  update();
}

QFont GameText::font() const {
  return appText(this, _size, {.weight = _weight, .mono = _mono});
}

QSize GameText::sizeHint() const {
  const QFontMetricsF metrics(font());
  // Rounding up plus one spare pixel keeps a fractional advance from being elided at its own hint:
  // 41.3 gives 43.
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(_text))) + 1,
          static_cast<int>(std::ceil(metrics.height()))};
}

QSize GameText::minimumSizeHint() const {
  // A zero minimum lets a layout squeeze a single line, which paintEvent then elides.
  return {_wrap ? 40 : 0, sizeHint().height()};
}

int GameText::heightForWidth(int width) const {
  const QFontMetricsF metrics(font());
  // The height of 10000 is only room to wrap in; the larger of the two heights keeps empty text
  // one line high.
  const QRectF box =
      metrics.boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap | Qt::AlignLeft, _text);
  return static_cast<int>(std::ceil(std::max(box.height(), metrics.height())));
}

void GameText::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(font());
  // An empty colour function falls back to white.
  painter.setPen(_color ? _color(this) : QColor(Qt::white));
  if (_wrap) {
    painter.drawText(rect(), int(_alignment) | Qt::TextWordWrap, _text);
    return;
  }
  painter.drawText(rect(), int(_alignment),
                   QFontMetricsF(painter.font()).elidedText(_text, Qt::ElideRight, width()));
}

GameText::ColorFn GameText::white(qreal opacity) {
  return [opacity](const QWidget*) { return withOpacity(Qt::white, opacity); };
}

GameText::ColorFn GameText::hue(QColor (*hue)()) {
  // The pointer is called at each paint, so it must not be null.
  return [hue](const QWidget*) { return hue(); };
}

GameText::ColorFn GameText::textRole() {
  return [](const QWidget* context) { return AppPalette::of(context).text; };
}

GameText::ColorFn GameText::mutedRole() {
  return [](const QWidget* context) { return AppPalette::of(context).textMuted; };
}

GameText::ColorFn GameText::faintRole() {
  return [](const QWidget* context) { return AppPalette::of(context).textFaint; };
}
