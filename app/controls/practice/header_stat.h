#pragma once
// A compact label-and-value chip for live figures in a screen's header (time, speed,
// accuracy while practising): a soft box with a tinted icon and the label over the
// value. Its width is kept for the widest value seen so far, so that a figure ticking
// up never moves its neighbours or re-lays out the header: a new value repaints only
// the chip.

#include <QWidget>

#include <functional>
#include <optional>

#include "theme/icons.h"
#include "theme/painted_layer.h"

class HeaderStat final : public QWidget {
  Q_OBJECT

 public:
  // `color` is read at paint time, so a skin change only needs a repaint.
  HeaderStat(const QString& label, Icon icon, std::function<QColor()> color,
             QWidget* parent = nullptr);

  void setValue(const QString& value);
  void setColor(std::function<QColor()> color);
  QString label() const { return _label; }
  QString value() const { return _value; }
  QColor color() const { return _color(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int contentWidth(const QString& value) const;
  // The chip without its figure: box, icon and label, kept as a picture.
  void paintChip(QPainter& painter) const;
  QRectF valueBox() const;
  // The fonts for where the chip is shown; kept from its first display (looking up the
  // text scale walks the whole parent chain, too slow for every tick).
  const QFont& labelFont() const;
  const QFont& valueFont() const;

  QString _label;
  QString _value;
  Icon _icon;
  std::function<QColor()> _color;
  mutable int _width = 0;
  mutable std::optional<QFont> _labelFont;
  mutable std::optional<QFont> _valueFont;
  mutable std::optional<qreal> _labelWidth;
  PaintedLayer _chip;
  QColor _chipColor;  // the icon's colour in `_chip`
};
