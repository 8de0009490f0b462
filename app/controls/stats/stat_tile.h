#pragma once
// One figure in a card: a small icon and label in a row over the value in large type
// ("今日练习" / "12 分钟"). Screen readers read label and value together.

#include <QColor>

#include <functional>

#include "controls/common/app_card.h"
#include "theme/icons.h"

class StatTile final : public AppCard {
  Q_OBJECT

 public:
  // `color` (the icon's hue) is read at paint time, so it follows the skin.
  StatTile(const QString& label, const QString& value, Icon icon, std::function<QColor()> color,
           QWidget* parent = nullptr);

  QString label() const { return _label; }
  QString value() const { return _value; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _label;
  QString _value;
  Icon _icon;
  std::function<QColor()> _color;
};
