/*
 * Ties a button's enabled state, cursor and click to one stored action. setOnTap() changes the
 * enabled state, changeEvent() reacts by updating cursor and face, and mouse, Space and Enter all
 * end in clicked(), which runs the action.
 */
#include "controls/common/tap_button.h"

#include <QEvent>
#include <QKeyEvent>

#include "controls/common/focus_ring.h"

TapButton::TapButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::TabFocus);
  // No action is set yet, so the button starts disabled.
  setEnabled(false);
  updateCursor();
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (_onTap) {
      // The action may navigate away and delete this button: copy it first.
      auto action = _onTap;
      action();
    }
  });
}

void TapButton::setOnTap(std::function<void()> onTap) {
  _onTap = std::move(onTap);
  setEnabled(static_cast<bool>(_onTap));
}

void TapButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    updateCursor();
    update();
  }
  QAbstractButton::changeEvent(event);
}

void TapButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // A held Enter clicks once, and the keypad's Enter counts although it carries KeypadModifier;
  // Ctrl or Shift with Enter goes to the base class.
  if (enter && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void TapButton::updateCursor() {
  if (isEnabled()) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void TapButton::paintFocusRing(QPainter& painter, const QRectF& box, qreal radius) const {
  ::paintFocusRing(painter, *this, box, radius);
}
