#pragma once
// A 34 × 34 rounded tile (radius 9) softly filled with a hue (12 %), holding an icon in
// that hue: the badge at the start of a settings row. The hue is read at paint time, so
// it follows skin changes. Not interactive.

#include <QColor>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class IconTile final : public QWidget {
  Q_OBJECT

 public:
  IconTile(Icon icon, std::function<QColor()> hue, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {34, 34}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon _icon;
  std::function<QColor()> _hue;
};
