#pragma once
// A region that reacts to the pointer: pointing-hand cursor, a `hovered` flag that
// follows the pointer (with an animated 0 … 1 `hoverValue` for smooth looks), and an
// action run by a click anywhere inside it, transparent parts included, or by Enter or
// Space while it holds the focus (subclasses that take focus set a focus policy). Cards that
// change their look on hover derive from it and paint from `hoverValue()`; others pass
// `onHoverChanged` to restyle their children.

#include <QWidget>

#include <functional>

class AnimatedFlag;

class Hoverable : public QWidget {
  Q_OBJECT

 public:
  explicit Hoverable(QWidget* parent = nullptr, int transitionMs = 140);

  // The action of a click, Enter or Space.
  void setOnTap(std::function<void()> onTap);
  // Runs the action, as a click does.
  void activate();
  // Called with the new flag whenever the pointer enters or leaves.
  void setOnHoverChanged(std::function<void(bool)> onHoverChanged);

  bool isHovered() const { return _hovered; }
  // The hover transition, 0 (not hovered) … 1 (hovered).
  qreal hoverValue() const;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Hook for subclasses; the default repaints.
  virtual void hoverChanged(bool hovered);

 private:
  void setHovered(bool hovered);

  bool _hovered = false;
  bool _pressed = false;
  AnimatedFlag* _flag = nullptr;
  std::function<void()> _onTap;
  std::function<void(bool)> _onHoverChanged;
};
