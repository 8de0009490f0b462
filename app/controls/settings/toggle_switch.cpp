/*
 * Draws the switch from one animated value and leaves the checked state to the owner. A click ends
 * in an empty `nextCheckState`, so the state changes only through `setOn`, which updates the base
 * button and the flag together. `paintEvent` reads the flag, not `isOn`, for the colours and the
 * thumb position.
 */
#include "controls/settings/toggle_switch.h"

#include <QKeyEvent>
#include <QPainter>

#include "controls/common/animated_flag.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

ToggleSwitch::ToggleSwitch(const QString& accessibleName, QWidget* parent) : TapButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(accessibleName);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  _flag = new AnimatedFlag(this, 150);
}

void ToggleSwitch::setOn(bool on) {
  setChecked(on);
  _flag->set(on);
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Goes through `click` so that Enter takes the same path as the pointer, disabled check
    // included.
    click();
    return;
  }
  TapButton::keyPressEvent(event);
}

void ToggleSwitch::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const qreal t = _flag->value();
  const QRectF track = QRectF(rect()).adjusted(2, 3, -2, -3);
  const qreal radius = track.height() / 2;
  const QColor accent = ThemeTokens::accent();
  painter.setPen(QPen(lerpColor(palette.border, withOpacity(accent, 0.0), t), 1));
  painter.setBrush(lerpColor(palette.subtle, withOpacity(accent, 0.35), t));
  painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

  const qreal thumb = track.height() - 4;
  // At 44 x 26 the track is 40 x 20 and the thumb 16, so `left` runs from 4 (t = 0) to 24 (t = 1),
  // 2 pixels clear of either end.
  const qreal left = track.left() + 2 + t * (track.width() - thumb - 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(lerpColor(palette.textFaint, accent, t));
  painter.drawEllipse(QRectF(left, track.top() + 2, thumb, thumb));
  paintFocusRing(painter, rect(), rect().height() / 2.0);
}
