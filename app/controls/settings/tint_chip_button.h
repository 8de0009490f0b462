#pragma once
// A small capsule button tinted by one hue: filled with the hue at 9 %, the label in
// the hue (11, weight 600). Used for actions that remove data, in red. Without an
// action it is drawn at 40 % and ignores clicks.

#include <QColor>

#include <functional>

#include "controls/common/tap_button.h"

class TintChipButton final : public TapButton {
  Q_OBJECT

 public:
  // `hue` is read at paint time (a skin hue follows skin changes).
  TintChipButton(const QString& label, std::function<QColor()> hue, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  qreal disabledOpacity() const override { return 0.4; }

 private:
  QFont labelFont() const;

  std::function<QColor()> _hue;
};
