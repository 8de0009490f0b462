/*
 * Moves a value between 0 and 1 with one reusable animation whose steps store the value and update
 * the owner. An event filter on the owner watches for it being hidden.
 */
#include "controls/common/animated_flag.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

AnimatedFlag::AnimatedFlag(QWidget* owner, int durationMs, QEasingCurve curve)
    : QObject(owner), _owner(owner) {
  _duration = durationMs;
  _animation.setEasingCurve(curve);
  connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _value = value.toReal();
    _owner->update();
  });
  owner->installEventFilter(this);
}

void AnimatedFlag::set(bool on) {
  if (on == _on && !isRunning()) {
    return;
  }
  if (!_owner->isVisible()) {
    snap(on);
    return;
  }
  _on = on;
  _animation.stop();
  // A reversal half-way takes only the remaining share of the duration.
  const qreal target = on ? 1.0 : 0.0;
  _animation.setStartValue(_value);
  _animation.setEndValue(target);
  // With a duration of 200, turning off at 0.25 takes 50 ms. The lower bound of 1 keeps the
  // duration above zero when the value is already at its target.
  _animation.setDuration(std::max(1, static_cast<int>(_duration * std::abs(target - _value))));
  _animation.start();
}

void AnimatedFlag::snap(bool on) {
  _animation.stop();
  _on = on;
  _value = on ? 1.0 : 0.0;
  _owner->update();
}

bool AnimatedFlag::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _owner && event->type() == QEvent::Hide && isRunning()) {
    snap(_on);
  }
  return QObject::eventFilter(watched, event);
}
