#pragma once
// A choice chip of the game setup panel (grade, term, speed, and the two script tabs):
// a capsule with a faint white fill and border, or filled with its hue and white text
// once selected. Reachable by Tab, with the accent focus ring; Enter or Space chooses.

#include <QColor>

#include <optional>

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class SetupChip final : public TapButton {
  Q_OBJECT

 public:
  explicit SetupChip(const QString& label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  // The fill of a selected chip; the skin's pink (the game accent) unless given.
  void setHue(QColor (*hue)());
  void setIcon(std::optional<Icon> icon);
  // Tabs fill their share of a row and are a little taller than chips.
  void setTab(bool tab);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  void updateDescription();

  bool _selected = false;
  bool _tab = false;
  QColor (*_hue)() = nullptr;
  std::optional<Icon> _icon;
};
