#pragma once
// An on/off switch: a capsule track with a round thumb that slides across (150 ms),
// the thumb in the accent while on. Space or Enter toggles it from the keyboard.

#include <QAbstractButton>

class AnimatedFlag;

class AppSwitch final : public QAbstractButton {
  Q_OBJECT

 public:
  explicit AppSwitch(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {42, 24}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  AnimatedFlag* _flag = nullptr;
};
