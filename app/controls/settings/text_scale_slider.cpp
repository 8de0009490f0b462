/*
 * Keeps QSlider's value, range and key handling but does its own mouse handling and drawing. The
 * value is a whole percentage: track and thumbX turn it into pixels, and percentAt turns a pixel
 * back into a stop. A mouse or key movement changes the value, whose signal updates the accessible
 * description and runs the callback with a factor such as 1.05. setScale blocks that signal, so a
 * value set from outside is not reported back.
 */
#include "controls/settings/text_scale_slider.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kThumb = 18;
constexpr qreal kTrackHeight = 4;
constexpr qreal kTrackTop = 30;  // centre line of the track; the label sits above

// Rounds to the nearest step, then clamps: 97 / 5 = 19.4 becomes 19 and gives 95, 98 gives 100,
// and 60 ends at the minimum, 85.
int snapped(int percent) {
  const int step = TextScaleSlider::kStepPercent;
  const int steps = static_cast<int>(std::lround(static_cast<double>(percent) / step));
  return std::clamp(steps * step, TextScaleSlider::kMinPercent, TextScaleSlider::kMaxPercent);
}

}  // namespace

TextScaleSlider::TextScaleSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(kMinPercent, kMaxPercent);
  setSingleStep(kStepPercent);
  setPageStep(kStepPercent);
  setValue(100);
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("界面文字大小"));
  // The value was set before the connection below exists, so the first description is written by
  // hand.
  setAccessibleDescription(QStringLiteral("界面文字大小 ") + percentText(value()));
  connect(this, &QSlider::valueChanged, this, [this](int percent) {
    setAccessibleDescription(QStringLiteral("界面文字大小 ") + percentText(percent));
    if (_onChange) {
      _onChange(percent / 100.0);
    }
  });
}

QString TextScaleSlider::percentText(int percent) {
  return QString::number(percent) + u'%';
}

void TextScaleSlider::setScale(double scale) {
  // 1.07 becomes 107 and snaps to 105.
  const int percent = snapped(static_cast<int>(std::lround(scale * 100)));
  // During a drag the call is dropped, so the thumb is not pulled away from the pointer.
  if (percent == value() || isSliderDown()) {
    return;
  }
  // Keeps the callback silent; the handler that sets the description is skipped too, hence the
  // explicit call below.
  const QSignalBlocker quiet(this);
  setValue(percent);
  setAccessibleDescription(QStringLiteral("界面文字大小 ") + percentText(percent));
  update();
}

QRectF TextScaleSlider::track() const {
  // Half a thumb is left free at both ends so the thumb fits inside the widget: at width 180 the
  // track runs from 9 to 171.
  return QRectF(kThumb / 2, kTrackTop - kTrackHeight / 2, width() - kThumb, kTrackHeight);
}

qreal TextScaleSlider::thumbX() const {
  const QRectF line = track();
  // For 105 at width 180: 9 + 162 * 20 / 40 = 90. Multiplying by the width first keeps the
  // division in floating point.
  return line.left() + line.width() * (value() - minimum()) / (maximum() - minimum());
}

// The inverse of thumbX, snapped to a stop. At width 180, x = 100 gives 91 / 162 = 0.56, about 107
// %, which snaps to 105. Positions beyond the track count as its ends.
int TextScaleSlider::percentAt(qreal x) const {
  const QRectF line = track();
  const qreal fraction = std::clamp((x - line.left()) / line.width(), 0.0, 1.0);
  return snapped(static_cast<int>(std::lround(minimum() + fraction * (maximum() - minimum()))));
}

void TextScaleSlider::moveTo(int percent) {
  if (percent != value()) {
    setValue(percent);
  }
  // Needed even when the value stays the same: a press on the current stop must still bring up the
  // bubble.
  update();
}

void TextScaleSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // Set before moveTo, whose callback may lead back to setScale; that ignores calls while the
  // slider is down.
  setSliderDown(true);
  _showValue = true;
  moveTo(percentAt(event->position().x()));
}

void TextScaleSlider::mouseMoveEvent(QMouseEvent* event) {
  if (isSliderDown()) {
    moveTo(percentAt(event->position().x()));
  }
}

void TextScaleSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isSliderDown()) {
    setSliderDown(false);
    _showValue = false;
    update();
  }
}

void TextScaleSlider::keyPressEvent(QKeyEvent* event) {
  // The bubble then stays until focus leaves or a drag ends. QSlider moves the value, using the
  // steps set in the constructor.
  _showValue = true;
  QSlider::keyPressEvent(event);
  update();
}

void TextScaleSlider::focusOutEvent(QFocusEvent* event) {
  _showValue = false;
  QSlider::focusOutEvent(event);
}

void TextScaleSlider::drawBubble(QPainter& painter, qreal x) const {
  const QString label = percentText(value());
  const QFont font = appText(this, 10, {.weight = 600});
  const QFontMetricsF metrics(font);
  const qreal w = metrics.horizontalAdvance(label) + 12;
  const qreal h = metrics.height() + 4;
  QRectF bubble(x - w / 2, kTrackTop - kThumb / 2 - h - 3, w, h);
  // Pushed inwards near the ends: at 125 % the thumb's centre is 171, so a bubble 40 wide would
  // reach 191 and is moved to start at 140.
  bubble.moveLeft(std::clamp(bubble.left(), 0.0, width() - w));
  painter.setPen(Qt::NoPen);
  painter.setBrush(ThemeTokens::accent());
  painter.drawRoundedRect(bubble, h / 2, h / 2);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(bubble, Qt::AlignCenter, label);
}

void TextScaleSlider::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor accent = ThemeTokens::accent();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF line = track();
  const qreal x = thumbX();
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.border);
  painter.drawRoundedRect(line, kTrackHeight / 2, kTrackHeight / 2);
  painter.setBrush(accent);
  painter.drawRoundedRect(QRectF(line.left(), line.top(), x - line.left(), line.height()),
                          kTrackHeight / 2, kTrackHeight / 2);
  // The nine stops, so the steps can be seen.
  painter.setBrush(palette.textFaint);
  for (int percent = minimum(); percent <= maximum(); percent += kStepPercent) {
    const qreal stop = line.left() + line.width() * (percent - minimum()) / (maximum() - minimum());
    // Stops on the filled part are left out: at 100 only the five from 105 to 125 get a dot.
    if (percent > value()) {
      painter.drawEllipse(QPointF(stop, line.center().y()), 1.2, 1.2);
    }
  }
  const QRectF thumb(x - kThumb / 2, kTrackTop - kThumb / 2, kThumb, kThumb);
  painter.setBrush(palette.card);
  painter.setPen(QPen(accent, 2));
  painter.drawEllipse(thumb.adjusted(1, 1, -1, -1));
  // Qt sets this attribute on the window once focus is moved from the keyboard, so a click alone
  // brings no ring.
  if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    painter.setPen(QPen(withOpacity(accent, 0.7), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(thumb.adjusted(-3, -3, 3, 3));
  }
  if (_showValue && (isSliderDown() || hasFocus())) {
    drawBubble(painter, x);
  }
}
