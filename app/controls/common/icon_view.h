#pragma once
// One icon glyph at a fixed size in a colour read at paint time (a palette role or a
// skin hue), as a widget for layouts. Not interactive.

#include <QColor>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class IconView final : public QWidget {
  Q_OBJECT

 public:
  IconView(Icon icon, qreal size, std::function<QColor()> color, QWidget* parent = nullptr);

  void setIcon(Icon icon);
  Icon icon() const { return _icon; }
  void setColor(std::function<QColor()> color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon _icon;
  qreal _size = 14;
  std::function<QColor()> _color;
};
