#pragma once
// The small chip that switches the keyboard variant: it shows the current variant's
// title with a down arrow and opens a menu of the four variants grouped under
// "全尺寸" and "紧凑", each with its description and a check mark on the current one.
// Choosing the current variant again reports nothing. Works from the keyboard: Tab to
// the chip, Enter or Space opens the menu, arrows move, Enter chooses, Escape closes.

#include <functional>

#include <QPointer>

#include "controls/common/tap_button.h"
#include "models/keyboard_variant.h"

class VariantMenu;

class KeyboardVariantPicker final : public TapButton {
  Q_OBJECT

 public:
  explicit KeyboardVariantPicker(QWidget* parent = nullptr);
  ~KeyboardVariantPicker() override;

  void setVariant(KeyboardVariant variant);
  KeyboardVariant variant() const { return _variant; }
  void setOnVariantChanged(std::function<void(KeyboardVariant)> onChanged);

  // Opens the menu below the chip; the menu, while open (for tests).
  void openMenu();
  QWidget* menu() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void choose(KeyboardVariant variant);

  KeyboardVariant _variant = KeyboardVariant::full104;
  std::function<void(KeyboardVariant)> _onChanged;
  // Cleared by Qt when the menu closes itself or goes with the chip.
  QPointer<VariantMenu> _menu;
};
