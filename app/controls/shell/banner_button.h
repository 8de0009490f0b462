#pragma once
// The compact capsule button of the strips under the title bar (the save banner, the
// notice about a file kept aside): its label in the strip's text size, an outline in
// the strip's hue, the shared focus ring. Its accessible name is its first label.

#include <QColor>

#include <functional>

#include "controls/common/tap_button.h"

class BannerButton final : public TapButton {
  Q_OBJECT

 public:
  // `hue` is read at every paint, so that it follows the theme.
  BannerButton(const QString& label, std::function<QColor()> hue, QWidget* parent);

  void setLabel(const QString& label);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QColor()> _hue;
};
