#pragma once
// Reads the window system's key events the way the practice and game screens need
// them: the kind of event (down, auto-repeat, up), the three keys they compare with
// (Escape, Backspace, R), the restart shortcut and the character typed. The character
// is the text that the platform's keyboard layout produced, with Shift, Caps Lock and
// the layout already applied; there is no key table of our own. Stateless.

#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;

enum class KeyEventKind {
  down,    // first press
  repeat,  // auto-repeat while the key is held
  up,      // release (auto-repeat releases included)
};

// The keys the screens compare with, whatever the modifiers and the layout.
enum class LogicalKey { escape, backspace, r, other };

class TypingKeys {
 public:
  TypingKeys() = delete;

  static KeyEventKind kind(const QKeyEvent& event);
  static LogicalKey logicalKey(const QKeyEvent& event);

  // True when a Control or a Meta key (Command on macOS, the Windows key) is held.
  static bool metaPressed(Qt::KeyboardModifiers modifiers);
  // The same for the keyboard state of this moment, as the platform reports it.
  static bool metaPressed();

  // True for the restart shortcut: a key-down of R with Control or Meta held and no
  // Shift (Control+R and Meta+R restart; Control+Shift+R is left to others).
  static bool isRestart(const QKeyEvent& event);

  // The produced text when it is something to type: present, not empty, and its first
  // UTF-16 code unit neither a control character (below 32: Tab, Enter, Escape …) nor
  // Delete (127). A character of several code units is passed on whole.
  static std::optional<QString> typedCharacter(const QKeyEvent& event);
};
