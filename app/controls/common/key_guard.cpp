/*
 * Notes the moment of arming and, as an event filter on a widget tree, swallows key presses and
 * releases until the quiet time is over.
 */
#include "controls/common/key_guard.h"

#include <QEvent>
#include <QWidget>

#include "services/clock.h"

KeyGuard::KeyGuard(const Clock& clock, QObject* parent, int quietMs)
    : QObject(parent), _clock(clock), _quietMs(quietMs) {}

void KeyGuard::arm(QWidget* within) {
  _armed = true;
  _armedAt = _clock.monotonicMicros();
  within->installEventFilter(this);
  // Widgets added below `within` after this call are not filtered.
  for (QWidget* child : within->findChildren<QWidget*>())
    child->installEventFilter(this);
}

bool KeyGuard::quiet() const {
  // Widened before multiplying, so that turning milliseconds into microseconds cannot overflow
  // int: 500 gives 500000.
  return _armed && _clock.monotonicMicros() - _armedAt < qint64(_quietMs) * 1000;
}

bool KeyGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && quiet())
    return true;
  return QObject::eventFilter(watched, event);
}
