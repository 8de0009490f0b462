#pragma once
// The typing area of a screen that is typed into straight from the keyboard (practice,
// games): it wraps the screen's content, holds the keyboard focus and hands every key
// event to the screen's handler while the screen takes typing. It takes the focus back
// whenever it could have been lost: after any mouse press inside it (the press still
// reaches its target), when the screen bumps its focus token (after a button, a toggle
// or a dialog) and when typing is switched back on. Keys that a focused button or field
// does not use travel up to it, so typing goes on even then. Input methods are off here,
// so a learner with a Chinese input method active still types raw letters. UI thread.

#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

class KeyboardFocus final : public QWidget {
  Q_OBJECT

 public:
  // Gets every key event (down, repeat and up); answers true when it used the event.
  using KeyHandler = std::function<bool(QKeyEvent&)>;

  explicit KeyboardFocus(QWidget* parent = nullptr);
  ~KeyboardFocus() override;

  // The screen content; it fills this widget.
  void setChild(QWidget* child);
  QWidget* child() const { return _child; }
  void setOnKey(KeyHandler onKey);
  // While false, key events are answered ignored and travel on to the rest of the app.
  void setTypingEnabled(bool enabled);
  bool typingEnabled() const { return _typingEnabled; }
  // A token different from the last one takes the focus back.
  void setFocusToken(int token);
  int focusToken() const { return _focusToken; }
  // Takes the keyboard focus, when on screen.
  void requestFocus();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleKey(QKeyEvent* event);

  QPointer<QWidget> _child;
  KeyHandler _onKey;
  bool _typingEnabled = true;
  int _focusToken = 0;
  bool _focusRequested = false;
};
