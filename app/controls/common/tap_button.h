#pragma once
// Base of the app's painted buttons: a button that is enabled exactly when it has an
// action, shows the pointing hand only then, and draws itself dimmed when disabled.
// Subclasses paint the face; keyboard focus and Space come from QAbstractButton, and
// Enter activates it as well.

#include <QAbstractButton>

#include <functional>

class QPainter;

class TapButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit TapButton(QWidget* parent = nullptr);

  // The action run on a click; an empty action disables the button.
  void setOnTap(std::function<void()> onTap);
  bool hasOnTap() const { return static_cast<bool>(_onTap); }

 protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The opacity of the whole face while disabled.
  virtual qreal disabledOpacity() const { return 0.45; }
  qreal faceOpacity() const { return isEnabled() ? 1.0 : disabledOpacity(); }
  // A ring in the accent around `box` while the button has the focus from the keyboard.
  void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius) const;

 private:
  void updateCursor();

  std::function<void()> _onTap;
};
