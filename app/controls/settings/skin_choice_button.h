#pragma once
// One skin to choose in the settings: three overlapping swatches (the skin's light page
// background, its soft fill and its accent), the skin's name, and a check mark in the
// skin's accent once chosen. Chosen, it sits on the soft fill inside an outline of its
// accent; otherwise it is only outlined. Buttons of one row exclude each other: arrows
// move between them and choose, Enter or Space choose.

#include "controls/common/tap_button.h"

class AnimatedFlag;
struct ThemeSkin;

class SkinChoiceButton final : public TapButton {
  Q_OBJECT

 public:
  SkinChoiceButton(const ThemeSkin& skin, QWidget* parent = nullptr);

  const QString& skinId() const { return _skinId; }
  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void nextCheckState() override {}

 private:
  const ThemeSkin& skin() const;
  QFont nameFont(int weight) const;
  void drawSwatches(QPainter& painter, const QPointF& topLeft) const;

  QString _skinId;
  AnimatedFlag* _flag = nullptr;
};
