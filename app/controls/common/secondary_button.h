#pragma once
// The quieter companion of PrimaryButton: a capsule in the soft fill with a border and
// a label in the text colour. Without an action it is drawn at 45 % and ignores clicks.
// Compact, it has the size of a compact PrimaryButton, so the two line up side by side.

#include "controls/common/tap_button.h"

class SecondaryButton final : public TapButton {
  Q_OBJECT

 public:
  explicit SecondaryButton(const QString& label, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setCompact(bool compact);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  bool _compact = false;
};
