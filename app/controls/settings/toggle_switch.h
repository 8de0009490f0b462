#pragma once
// An on/off switch: a capsule track with a round thumb that slides right and turns the
// accent when on. Space, Enter or a click toggle it and run its action; the owner then
// shows the new state with `setOn` (the switch never decides for itself).

#include "controls/common/tap_button.h"

class AnimatedFlag;

class ToggleSwitch final : public TapButton {
  Q_OBJECT

 public:
  explicit ToggleSwitch(const QString& accessibleName, QWidget* parent = nullptr);

  void setOn(bool on);
  bool isOn() const { return isChecked(); }

  QSize sizeHint() const override { return {44, 26}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void nextCheckState() override {}

 private:
  AnimatedFlag* _flag = nullptr;
};
