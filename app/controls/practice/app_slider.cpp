/*
 * Maps a range of reals onto the whole steps of a QSlider and paints the track, thumb and halo
 * itself. The integer value of the base class is the single state: realValue() derives the real
 * from it, and setRealValue() rounds a real to it. Moves by mouse or keyboard end in valueChanged,
 * which is passed on as realValueChanged. trackRect() is shared by painting and hit testing, so
 * the thumb lies where the pointer asks for it.
 */
#include "controls/practice/app_slider.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kThumbRadius = 7;
constexpr qreal kHaloRadius = 12;
constexpr qreal kTrackHeight = 3;

}  // namespace

AppSlider::AppSlider(double minimum, double maximum, int steps, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), _minimum(minimum), _maximum(maximum) {
  setRange(0, steps);
  setAccessibleName(QStringLiteral("滑块"));  // owners name what it adjusts
  // Qt's default page step of 10 would cross a slider of nine steps in one press.
  setPageStep(1);
  setSingleStep(1);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QSlider::valueChanged, this, [this] { Q_EMIT realValueChanged(realValue()); });
}

// Signals are blocked, so a value set by the program is not reported as a move and an owner can
// write back a stored value without a loop. On 0.75 to 1.6 with 17 steps, 1.0 gives 0.25 / 0.85 ×
// 17 = 5, so step 5. An empty range gives step 0.
void AppSlider::setRealValue(double value) {
  const double span = _maximum - _minimum;
  const double t = span > 0 ? (std::clamp(value, _minimum, _maximum) - _minimum) / span : 0;
  const QSignalBlocker blocker(this);
  setValue(static_cast<int>(std::lround(t * maximum())));
  update();
}

// With zero steps the divisor is held at 1 and the result is the minimum. Rounding to six decimals
// drops the residue of binary fractions.
double AppSlider::realValue() const {
  // Whole steps from the minimum, so that 0.55 + 9 × 0.05 is exactly the stored 1.0.
  const double step = (_maximum - _minimum) / std::max(1, maximum());
  return std::round((_minimum + value() * step) * 1e6) / 1e6;
}

// Inset by the halo's radius at both ends, so the halo is not cut off when the thumb is at the
// minimum or maximum.
QRectF AppSlider::trackRect() const {
  return QRectF(kHaloRadius, height() / 2.0 - kTrackHeight / 2, width() - 2 * kHaloRadius,
                kTrackHeight);
}

// The inverse of the thumb position in paintEvent(). At 160 wide the track runs from 12 to 148; x
// = 80 is halfway, and of 17 steps 8.5 rounds to 9. Points beyond either end give the first or
// last step.
int AppSlider::stepAt(qreal x) const {
  const QRectF track = trackRect();
  const qreal t = track.width() > 0 ? (x - track.left()) / track.width() : 0;
  return static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * maximum()));
}

// The left button jumps straight to the step under the pointer. The base class is bypassed because
// it takes the groove and handle from the widget style, not from trackRect().
void AppSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    setSliderDown(true);
    setValue(stepAt(event->position().x()));
    event->accept();
    return;
  }
  QSlider::mousePressEvent(event);
}

void AppSlider::mouseMoveEvent(QMouseEvent* event) {
  if (isSliderDown()) {
    setValue(stepAt(event->position().x()));
    event->accept();
    return;
  }
  QSlider::mouseMoveEvent(event);
}

void AppSlider::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QSlider::enterEvent(event);
}

void AppSlider::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QSlider::leaveEvent(event);
}

void AppSlider::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor accent = ThemeTokens::accent();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = trackRect();
  const qreal t = maximum() > 0 ? qreal(value()) / maximum() : 0;
  const qreal x = track.left() + t * track.width();
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.border);
  painter.drawRoundedRect(track, kTrackHeight / 2, kTrackHeight / 2);
  painter.setBrush(accent);
  painter.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()),
                          kTrackHeight / 2, kTrackHeight / 2);
  const QPointF centre(x, track.center().y());
  // Qt sets this attribute on the window once focus moves by keyboard, so focus gained by a click
  // shows no ring.
  const bool keyboardFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
  if (_hovered || isSliderDown() || keyboardFocus) {
    painter.setBrush(withOpacity(accent, keyboardFocus ? 0.22 : 0.12));
    painter.drawEllipse(centre, kHaloRadius, kHaloRadius);
  }
  painter.setBrush(accent);
  painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
  if (keyboardFocus) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withOpacity(accent, 0.7), 2));
    // A pen 2 wide centred on radius 11 covers 10 to 12, which ends exactly at the halo's edge.
    painter.drawEllipse(centre, kHaloRadius - 1, kHaloRadius - 1);
  }
}
