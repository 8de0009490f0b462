#include "controls/practice/keyboard_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "services/typing_keys.h"

KeyboardFocus::KeyboardFocus(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("typing-capture"));
  setFocusPolicy(Qt::StrongFocus);
  // Lesson keys are raw letters: an active input method must not compose them.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setAccessibleName(QStringLiteral("打字区"));
  // Presses anywhere below this widget, buttons included, give the focus back here.
  qApp->installEventFilter(this);
}

KeyboardFocus::~KeyboardFocus() {
  qApp->removeEventFilter(this);
}

void KeyboardFocus::setChild(QWidget* child) {
  _child = child;
  if (child != nullptr) {
    child->setParent(this);
    child->setGeometry(rect());
    child->show();
  }
}

void KeyboardFocus::setOnKey(KeyHandler onKey) {
  _onKey = std::move(onKey);
}

void KeyboardFocus::setTypingEnabled(bool enabled) {
  if (enabled == _typingEnabled) {
    return;
  }
  _typingEnabled = enabled;
  if (enabled) {
    requestFocus();
  }
}

void KeyboardFocus::setFocusToken(int token) {
  if (token == _focusToken) {
    return;
  }
  _focusToken = token;
  requestFocus();
}

void KeyboardFocus::requestFocus() {
  if (!isVisible()) {
    // Asked before the first display: take the focus once shown.
    _focusRequested = true;
    return;
  }
  // A modal dialog owns the keys until it closes; the screen bumps its token then.
  if (QApplication::activeModalWidget() != nullptr &&
      QApplication::activeModalWidget() != window()) {
    return;
  }
  setFocus(Qt::OtherFocusReason);
}

bool KeyboardFocus::event(QEvent* event) {
  // A key that types or steers the lesson must not be taken by a shortcut first.
  if (event->type() == QEvent::ShortcutOverride && _typingEnabled && hasFocus()) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (TypingKeys::typedCharacter(key) || TypingKeys::isRestart(key) ||
        TypingKeys::logicalKey(key) != LogicalKey::other) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void KeyboardFocus::keyPressEvent(QKeyEvent* event) {
  handleKey(event);
}

void KeyboardFocus::keyReleaseEvent(QKeyEvent* event) {
  handleKey(event);
}

void KeyboardFocus::handleKey(QKeyEvent* event) {
  if (_typingEnabled && _onKey && _onKey(*event)) {
    event->accept();
    return;
  }
  event->ignore();
}

void KeyboardFocus::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_child != nullptr) {
    _child->setGeometry(rect());
  }
}

void KeyboardFocus::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After the first layout, not inside it.
  QTimer::singleShot(0, this, [this] {
    if (isVisible()) {
      _focusRequested = false;
      requestFocus();
    }
  });
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if ((widget == this || isAncestorOf(widget)) && isVisible()) {
      // After the press is delivered, so that the target still sees it first.
      QTimer::singleShot(0, this, [this] { requestFocus(); });
    }
  }
  return false;
}
