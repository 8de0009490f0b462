/*
 * Turns pointer and key events into a hover state and a single action. Enter, leave and hide all
 * go through setHovered, which acts only on a real change; a completed left click and an accepted
 * key press both end in activate. Subclasses learn of a hover change through hoverChanged, before
 * the outside callback runs.
 */
#include "controls/common/hoverable.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/common/animated_flag.h"

Hoverable::Hoverable(QWidget* parent, int transitionMs)
    : QWidget(parent), _flag(new AnimatedFlag(this, transitionMs)) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void Hoverable::setOnTap(std::function<void()> onTap) {
  _onTap = std::move(onTap);
}

void Hoverable::setOnHoverChanged(std::function<void(bool)> onHoverChanged) {
  _onHoverChanged = std::move(onHoverChanged);
}

qreal Hoverable::hoverValue() const {
  return _flag->value();
}

void Hoverable::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

void Hoverable::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

void Hoverable::hideEvent(QHideEvent* event) {
  // Hiding ends the hover, so the region does not come back still lit.
  setHovered(false);
  QWidget::hideEvent(event);
}

void Hoverable::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    _pressed = true;
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void Hoverable::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      _pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  // Any release ends the press, so letting go of another button first cancels the click. The flag
  // is cleared before activate, since the action may delete this object.
  _pressed = false;
  if (click && _onTap) {
    activate();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void Hoverable::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
  // Holding a key down runs the action once. The keypad modifier is let through so that the
  // keypad's Enter counts, while Shift+Enter goes on to QWidget.
  if (activates && _onTap && !event->isAutoRepeat() &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

void Hoverable::activate() {
  if (_onTap) {
    // The action may navigate away and delete this region: copy it first.
    auto action = _onTap;
    action();
  }
}

void Hoverable::setHovered(bool hovered) {
  if (hovered == _hovered) {
    return;
  }
  _hovered = hovered;
  _flag->set(hovered);
  hoverChanged(hovered);
  if (_onHoverChanged) {
    _onHoverChanged(hovered);
  }
}

void Hoverable::hoverChanged(bool /*hovered*/) {
  update();
}
