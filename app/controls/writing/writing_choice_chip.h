#pragma once
// A choice chip of the writing desk (paper, font, size): a capsule with an optional
// colour swatch and a label, filled green and bolder while selected, soft otherwise;
// the change animates over 120 ms. Tab reaches it, Enter or Space chooses it.

#include <QColor>
#include <QFont>

#include <optional>

#include "controls/common/tap_button.h"

class AnimatedFlag;

class WritingChoiceChip final : public TapButton {
  Q_OBJECT

 public:
  explicit WritingChoiceChip(const QString& label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  // A 9 × 9 swatch before the label, filled `fill` and outlined `border`.
  void setSwatch(const QColor& fill, const QColor& border);
  // The label's own face (font chips show each font); its size is set by the chip.
  void setLabelFamilies(const QStringList& families);

  QString label() const { return text(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont(bool bold) const;

  bool _selected = false;
  AnimatedFlag* _flag = nullptr;
  std::optional<QColor> _swatchFill;
  QColor _swatchBorder;
  QStringList _families;
};
