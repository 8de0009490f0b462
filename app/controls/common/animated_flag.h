#pragma once
// A boolean that a widget shows with a short transition (hover fills, selection
// tints): `value()` runs from 0 to 1 while the flag turns on and back while it turns
// off, and every step repaints the owner. A hidden owner does not animate: changes
// while it is hidden, and hiding it, jump straight to the end.

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>

class QWidget;

class AnimatedFlag final : public QObject {
  Q_OBJECT

 public:
  AnimatedFlag(QWidget* owner, int durationMs, QEasingCurve curve = QEasingCurve::OutCubic);

  // Turns the flag on or off, animated when the owner is visible.
  void set(bool on);
  // Turns the flag on or off at once.
  void snap(bool on);

  bool isOn() const { return _on; }
  // 0 (off) … 1 (on), the transition's current point.
  qreal value() const { return _value; }
  bool isRunning() const { return _animation.state() == QAbstractAnimation::Running; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* _owner = nullptr;
  int _duration = 0;
  bool _on = false;
  qreal _value = 0;
  QVariantAnimation _animation;
};
