#pragma once
// A clickable card that lifts when the pointer is over it: the card fill, a border that
// turns from the palette's line colour to a hue, and a soft shadow that deepens, all
// following the hover transition. It is one button for the keyboard too: it takes the
// focus, shows the shared focus ring, runs its action on Enter or Space and reads as a
// button to screen readers. Subclasses paint their content in `paintContent` and name
// themselves with setAccessibleName.

#include <QColor>

#include <functional>

#include "controls/common/card_painter.h"
#include "controls/common/hoverable.h"

class QPainter;
class ShadowLayer;

struct HoverCardStyle {
  qreal radius = 16;
  // The border when hovered, read at paint time (it follows the skin).
  std::function<QColor()> hoverBorder;
  BoxShadow restShadow;
  BoxShadow hoverShadow;
};

class HoverCard : public Hoverable {
  Q_OBJECT

 public:
  explicit HoverCard(HoverCardStyle style, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The content over the card face, in the card's coordinates.
  virtual void paintContent(QPainter& painter) = 0;
  qreal radius() const { return _style.radius; }

 private:
  HoverCardStyle _style;
};
