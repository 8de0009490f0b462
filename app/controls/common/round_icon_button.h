#pragma once
// A small round button that is only an icon (a card's "更多操作", a field's "清空"):
// no face at rest, a soft disc under the pointer, the icon darkening to the text colour.
// Its name is its tooltip and what screen readers read.

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class RoundIconButton final : public TapButton {
  Q_OBJECT

 public:
  // Where it sits decides the disc: the soft fill on a card, the line colour inside a
  // field (whose own fill is the soft one), with a fainter icon at rest.
  enum class Surface { card, field };

  RoundIconButton(Icon icon, qreal iconSize, int diameter, const QString& name, Surface surface,
                  QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon _icon;
  qreal _iconSize = 16;
  Surface _surface = Surface::card;
};
