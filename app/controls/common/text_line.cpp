/*
 * Shows passive text whose font and colour are looked up at each measurement or paint. A colour
 * function takes precedence over the tone, and the wrap flag decides between a fixed-height elided
 * line and a paragraph whose height follows its width. Changes of text or wrapping tell the
 * layout, while changes of colour or alignment only repaint.
 */
#include "controls/common/text_line.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"

TextLine::TextLine(const QString& text, qreal size, int weight, QWidget* parent)
    : QWidget(parent), _text(text), _size(size), _weight(weight) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Clicks fall through to the widget below, so a line laid on a button does not block it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TextLine::setText(const QString& text) {
  if (text == _text) {
    return;
  }
  _text = text;
  updateGeometry();
  update();
}

void TextLine::setTone(Tone tone) {
  _tone = tone;
  update();
}

void TextLine::setColor(std::function<QColor()> color) {
  _color = std::move(color);
  update();
}

void TextLine::setAlignment(Qt::Alignment alignment) {
  _alignment = alignment;
  update();
}

void TextLine::setWordWrap(bool wrap) {
  _wrap = wrap;
  // One line keeps its height fixed; a paragraph must be free to take the height its width calls
  // for.
  QSizePolicy policy(QSizePolicy::Preferred, wrap ? QSizePolicy::Preferred : QSizePolicy::Fixed);
  policy.setHeightForWidth(wrap);
  setSizePolicy(policy);
  updateGeometry();
  update();
}

int TextLine::heightForWidth(int width) const {
  // Without wrapping the width has no influence, because excess text is elided.
  if (!_wrap) {
    return sizeHint().height();
  }
  const QRectF bounds = QFontMetricsF(textFont())
                            .boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, _text);
  return static_cast<int>(std::ceil(bounds.height()));
}

QColor TextLine::effectiveColor() const {
  if (_color) {
    return _color();
  }
  const AppPalette& palette = AppPalette::of(this);
  // The text tone leaves the switch and shares the final return, so the function returns a colour
  // on every path.
  switch (_tone) {
    case Tone::muted:
      return palette.textMuted;
    case Tone::faint:
      return palette.textFaint;
    case Tone::text:
      break;
  }
  return palette.text;
}

QFont TextLine::textFont() const {
  return appText(this, _size, {.weight = _weight});
}

QSize TextLine::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(_text))),
          static_cast<int>(std::ceil(metrics.height()))};
}

QSize TextLine::minimumSizeHint() const {
  // With a minimum width of 0 the layout may squeeze the line as far as it likes, and eliding
  // takes up the loss.
  return {0, sizeHint().height()};
}

void TextLine::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QFont font = textFont();
  painter.setFont(font);
  painter.setPen(effectiveColor());
  if (_wrap) {
    painter.drawText(rect(), static_cast<int>(_alignment) | Qt::TextWordWrap, _text);
    return;
  }
  painter.drawText(rect(), _alignment,
                   QFontMetricsF(font).elidedText(_text, Qt::ElideRight, width()));
}
