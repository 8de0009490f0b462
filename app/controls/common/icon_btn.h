#pragma once
// A square icon button (corner radius 9): filled with the accent and a white icon
// while `active`, otherwise a soft fill with a border and a muted icon. Always has a
// tooltip; without an action it is drawn at 40 % and ignores clicks.

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class IconBtn final : public TapButton {
  Q_OBJECT

 public:
  IconBtn(Icon icon, const QString& tooltip, QWidget* parent = nullptr, int size = 32);

  void setIcon(Icon icon);
  Icon icon() const { return _icon; }
  void setActive(bool active);
  bool isActive() const { return _active; }

  QSize sizeHint() const override { return {_size, _size}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  qreal disabledOpacity() const override { return 0.4; }

 private:
  Icon _icon;
  bool _active = false;
  int _size = 32;
};
