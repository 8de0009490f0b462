#pragma once
// One entry of the sidebar: a tinted icon badge and a label in a row with rounded
// corners. Selected, it is filled with its tint; hovered, with the soft fill. The tint
// comes from the label alone, so an entry keeps its colour whatever is selected.

#include <QColor>
#include <QStringView>

#include "controls/common/hoverable.h"
#include "theme/icons.h"

class AnimatedFlag;

// The position of the label's tint in the hue list accent, teal, orange, pink, indigo,
// green: h = (h × 31 + code point) mod 2^31 over the label, then h mod 6.
int sidebarTintIndex(QStringView label);
// That hue of the active skin.
QColor sidebarTint(QStringView label);

class SidebarItem final : public Hoverable {
  Q_OBJECT

 public:
  SidebarItem(Icon icon, const QString& label, QWidget* parent = nullptr);

  void setSelected(bool selected);
  // Compact entries have less room above and below their label, for short windows.
  void setCompact(bool compact);
  // The entry's height, compact or not.
  int heightFor(bool compact) const;
  bool isSelected() const { return _selected; }
  QString label() const { return _label; }
  QColor tint() const { return sidebarTint(_label); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon _icon;
  QString _label;
  bool _selected = false;
  bool _compact = false;
  AnimatedFlag* _selection = nullptr;
};
