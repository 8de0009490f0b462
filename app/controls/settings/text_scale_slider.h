#pragma once
// The slider for the interface text size: 85 % to 125 % in steps of 5 (nine positions),
// 180 pixels wide. While it is dragged, or moved from the keyboard, the percentage shows
// in a small label above the thumb. Arrows, Page Up/Down, Home and End move it; a press
// anywhere on the track jumps there. Its value is the percentage, so assistive
// technology reads "105"; the description reads "界面文字大小 105%".

#include <QSlider>

#include <functional>

class TextScaleSlider final : public QSlider {
  Q_OBJECT

 public:
  static constexpr int kMinPercent = 85;
  static constexpr int kMaxPercent = 125;
  static constexpr int kStepPercent = 5;

  explicit TextScaleSlider(QWidget* parent = nullptr);

  // Shows `scale` (1.0 = 100 %), snapped to the nearest step, without running the action.
  void setScale(double scale);
  double scale() const { return value() / 100.0; }
  // Runs with the new scale whenever the user moves the slider.
  void setOnScaleChanged(std::function<void(double)> onChange) { _onChange = std::move(onChange); }
  // "105%".
  static QString percentText(int percent);

  QSize sizeHint() const override { return {180, 44}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRectF track() const;
  qreal thumbX() const;
  int percentAt(qreal x) const;
  void moveTo(int percent);
  void drawBubble(QPainter& painter, qreal x) const;

  std::function<void(double)> _onChange;
  bool _showValue = false;
};
