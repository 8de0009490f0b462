#pragma once
// The app's slider: a thin track filled in the accent up to a round thumb, with a soft
// halo while hovered, pressed or focused from the keyboard. It works in steps over a
// range of reals; arrows, Page Up/Down, Home and End move it from the keyboard.

#include <QSlider>

class AppSlider final : public QSlider {
  Q_OBJECT

 public:
  // `steps` intervals between `minimum` and `maximum`.
  AppSlider(double minimum, double maximum, int steps, QWidget* parent = nullptr);

  // Shows `value` clamped into the range, snapped to the nearest step.
  void setRealValue(double value);
  double realValue() const;
  double realMinimum() const { return _minimum; }
  double realMaximum() const { return _maximum; }

  QSize sizeHint() const override { return {160, 28}; }
  QSize minimumSizeHint() const override { return {60, 28}; }

 Q_SIGNALS:
  // The learner moved the slider to a new step.
  void realValueChanged(double value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QRectF trackRect() const;
  int stepAt(qreal x) const;

  double _minimum = 0;
  double _maximum = 1;
  bool _hovered = false;
};
