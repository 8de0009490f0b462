/*
 * Draws a checkable button as a sliding switch. The checked state belongs to QAbstractButton; the
 * AnimatedFlag only follows it through toggled, and its value from 0 to 1 drives the colours and
 * the thumb's position together.
 */
#include "controls/practice/app_switch.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/common/animated_flag.h"
#include "controls/common/focus_ring.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

AppSwitch::AppSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setAccessibleName(QStringLiteral("开关"));  // owners name what it switches
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _flag = new AnimatedFlag(this, 150);
  connect(this, &QAbstractButton::toggled, this, [this](bool on) { _flag->set(on); });
}

// click() toggles and emits clicked, so owners listening to that signal hear Enter as they do the
// mouse.
void AppSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void AppSwitch::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor accent = ThemeTokens::accent();
  // Catches a checked state that changed without the flag hearing of it, for instance under
  // blocked signals. A running animation is left to finish.
  if (_flag->isOn() != isChecked() && !_flag->isRunning()) {
    _flag->snap(isChecked());
  }
  const qreal t = _flag->value();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(2, 3, -2, -3);
  painter.setPen(QPen(lerpColor(palette.border, withOpacity(accent, 0.5), t), 1));
  painter.setBrush(lerpColor(palette.subtle, withOpacity(accent, 0.28), t));
  painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  const qreal radius = track.height() / 2 - 2;
  // At 42 × 24 the track is 38 × 18 and the radius 7, so the centre moves from 11 to 11 + 20 = 31,
  // with a margin of 2 at both ends.
  const qreal x = track.left() + 2 + radius + t * (track.width() - 4 - 2 * radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(lerpColor(palette.textFaint, accent, t));
  painter.drawEllipse(QPointF(x, track.center().y()), radius, radius);
  paintFocusRing(painter, *this, QRectF(rect()), height() / 2.0);
}
