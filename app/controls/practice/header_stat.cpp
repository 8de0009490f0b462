#include "controls/practice/header_stat.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/banded_paint.h"
#include "theme/cached_text.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kIconSize = 10.35;
constexpr qreal kGap = 6;
constexpr qreal kPadX = 9;
constexpr qreal kPadY = 5;
constexpr qreal kRadius = 8;

}  // namespace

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
  if (width > _width) {
    _width = width;
    updateGeometry();
  }
  update();
}

void HeaderStat::setColor(std::function<QColor()> color) {
  _color = std::move(color);
  update();
}

int HeaderStat::contentWidth(const QString& value) const {
  const qreal text = std::max(QFontMetricsF(labelFont()).horizontalAdvance(_label),
                              QFontMetricsF(valueFont()).horizontalAdvance(value));
  return static_cast<int>(std::ceil(2 * kPadX + kIconSize + kGap + text));
}

QSize HeaderStat::sizeHint() const {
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
    updateGeometry();
  }
  QWidget::changeEvent(event);
}

bool HeaderStat::event(QEvent* event) {
  if (event->type() == QEvent::Polish) {
    // Shown for the first time, in its final place: its fonts and width are known now.
    _labelFont.reset();
    _valueFont.reset();
    _width = 0;
    updateGeometry();
  }
  return QWidget::event(event);
}

void HeaderStat::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  paintInBands(painter, event->region(),
               [this](QPainter& painter, const QRect& /*band*/) { paintChip(painter); });
}

void HeaderStat::paintChip(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(palette.border, 0.7), 1));
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(box, kRadius, kRadius);

  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  drawIcon(painter, QRectF(inner.left(), inner.top(), kIconSize, inner.height()), _icon, kIconSize,
           _color());
  const qreal textLeft = inner.left() + kIconSize + kGap;
  const QFont label = labelFont();
  const QFont value = valueFont();
  const qreal labelHeight = QFontMetricsF(label).height();
  painter.setFont(label);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(textLeft, inner.top(), inner.right() - textLeft, labelHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, _label);
  painter.setFont(value);
  painter.setPen(palette.text);
  drawCachedText(painter,
                 QRectF(textLeft, inner.top() + labelHeight, inner.right() - textLeft,
                        inner.height() - labelHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, _value);
}
