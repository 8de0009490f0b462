#pragma once
// A small button of the writing desk: an icon, optionally followed by a label, on a
// soft tinted rounded box (the list's plus button, "续写", the guide's help icon).
// Colours are read at paint time from a hue function, so it follows skin changes.
// Tab reaches it; Enter or Space presses it.

#include <QColor>

#include <functional>

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class DeskIconButton final : public TapButton {
  Q_OBJECT

 public:
  // `hue` gives the icon's and label's colour; the box is that hue at `fillOpacity`.
  DeskIconButton(Icon icon, const QString& label, std::function<QColor()> hue,
                 QWidget* parent = nullptr);

  void setFillOpacity(qreal opacity) { _fillOpacity = opacity; }
  void setRadius(qreal radius) { _radius = radius; }
  // A fixed square box instead of the size of its content.
  void setSquare(int size);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;

  Icon _icon;
  std::function<QColor()> _hue;
  qreal _fillOpacity = 0.12;
  qreal _radius = 99;
  int _square = 0;
};
