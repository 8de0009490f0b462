#pragma once
// A square badge filled with a diagonal two-colour gradient (top left to bottom right)
// and a white icon: a practice mode's emblem in headers and dialogs. Optionally it
// glows in its own colour.

#include <QColor>
#include <QWidget>

#include <utility>

#include "controls/common/card_painter.h"
#include "theme/icons.h"

class GradientBadge final : public QWidget {
  Q_OBJECT

 public:
  GradientBadge(std::pair<QColor, QColor> colors, Icon icon, int size, qreal radius,
                qreal iconSize, QWidget* parent = nullptr);

  void setIcon(Icon icon);
  // A shadow below the badge (drawn by a layer beside it).
  void setGlow(const BoxShadow& glow);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::pair<QColor, QColor> _colors;
  Icon _icon;
  qreal _radius = 12;
  qreal _iconSize = 20;
};
