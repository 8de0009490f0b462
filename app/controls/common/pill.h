#pragma once
// A small capsule label with an icon, tinted by one hue (12 % fill, icon and text in
// the hue). Not interactive.

#include <QColor>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class Pill final : public QWidget {
  Q_OBJECT

 public:
  Pill(const QString& label, Icon icon, const QColor& color, QWidget* parent = nullptr);
  // A hue read at paint time, such as a hue of the active skin, so that the pill follows
  // a skin change.
  Pill(const QString& label, Icon icon, std::function<QColor()> color, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setColor(const QColor& color);
  void setColor(std::function<QColor()> color);
  QString label() const { return _label; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString _label;
  Icon _icon;
  std::function<QColor()> _color;
};
