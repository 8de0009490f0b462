#pragma once
// One dynasty filter of the poem library ("全部", "唐", "宋" …): a small rounded chip,
// filled with the skin's orange and lettered white while selected, otherwise the card
// fill with a border and muted text. A checkable button, so screen readers hear which
// one is on.

#include "controls/common/tap_button.h"

class DynastyChip final : public TapButton {
  Q_OBJECT

 public:
  explicit DynastyChip(const QString& dynasty, QWidget* parent = nullptr);

  QString dynasty() const { return text(); }
  void setSelected(bool selected);
  bool isSelected() const { return isChecked(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override {}

 private:
  QFont labelFont() const;
};
