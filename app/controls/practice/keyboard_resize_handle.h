#pragma once
// The strip between the lesson text and the virtual keyboard that resizes the keyboard:
// a small pill (two bars around an up-down icon) that lights up under the pointer.
// Dragging reports the vertical movement since the last report; releasing reports the
// end of the drag. Up and Down arrows resize from the keyboard by 10 pixels a step.

#include <QWidget>

#include <functional>

class KeyboardResizeHandle final : public QWidget {
  Q_OBJECT

 public:
  explicit KeyboardResizeHandle(QWidget* parent = nullptr);

  // Called with dy (positive downwards) while dragging.
  void setOnDrag(std::function<void(qreal)> onDrag);
  // Called once when a drag (or a keyboard step) ends.
  void setOnDragEnd(std::function<void()> onDragEnd);
  bool isHovered() const { return _hovered; }

  static constexpr int kHeight = 18;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<void(qreal)> _onDrag;
  std::function<void()> _onDragEnd;
  bool _hovered = false;
  bool _dragging = false;
  qreal _lastY = 0;
};
