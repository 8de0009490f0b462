#pragma once
// The main call to action: a capsule filled with a soft vertical gradient of its
// colour (the skin's accent unless one is given) over a matching glow, with an
// optional white icon and a white label. Without an action it is drawn at 45 % and
// ignores clicks.

#include <QColor>

#include <optional>

#include "controls/common/tap_button.h"
#include "theme/icons.h"

class ShadowLayer;

class PrimaryButton final : public TapButton {
  Q_OBJECT

 public:
  explicit PrimaryButton(const QString& label, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return text(); }
  // Nothing: the active skin's accent, read at paint time.
  void setColor(std::optional<QColor> color);
  void setIcon(std::optional<Icon> icon);
  void setCompact(bool compact);

  QColor effectiveColor() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal iconSize() const { return _compact ? 11.5 : 13.8; }
  QFont labelFont() const;

  std::optional<QColor> _color;
  std::optional<Icon> _icon;
  bool _compact = false;
  ShadowLayer* _shadow = nullptr;
};
