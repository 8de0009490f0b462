#include "services/typing_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

KeyEventKind TypingKeys::kind(const QKeyEvent& event) {
  if (event.type() == QEvent::KeyRelease) {
    return KeyEventKind::up;
  }
  return event.isAutoRepeat() ? KeyEventKind::repeat : KeyEventKind::down;
}

LogicalKey TypingKeys::logicalKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return LogicalKey::escape;
    case Qt::Key_Backspace:
      return LogicalKey::backspace;
    case Qt::Key_R:
      return LogicalKey::r;
    default:
      return LogicalKey::other;
  }
}

bool TypingKeys::metaPressed(Qt::KeyboardModifiers modifiers) {
  // Qt swaps the two on macOS (Command arrives as Control); either way both count.
  return modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
}

bool TypingKeys::metaPressed() {
  return metaPressed(QGuiApplication::queryKeyboardModifiers());
}

bool TypingKeys::isRestart(const QKeyEvent& event) {
  // The event carries the modifier state of its own moment, which is what the user
  // pressed together with R even when the events are delivered late.
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  return kind(event) == KeyEventKind::down && logicalKey(event) == LogicalKey::r &&
         metaPressed(modifiers) && !modifiers.testFlag(Qt::ShiftModifier);
}

std::optional<QString> TypingKeys::typedCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty()) {
    return std::nullopt;
  }
  const char16_t first = text.front().unicode();
  if (first < 32 || first == 127) {
    return std::nullopt;
  }
  return text;
}
