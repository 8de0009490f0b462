/*
 * Paints a label row over a large value inside a card. sizeHint and paintEvent measure the same
 * two fonts and add up the same paddings, so a layout change in one has to be made in the other
 * too. The height follows the fonts, while the width may shrink to nothing, with long texts
 * elided.
 */
#include "controls/stats/stat_tile.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/accessible_role.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kPadding = 15;
constexpr qreal kIconSize = 12.65;
constexpr qreal kIconGap = 6;
constexpr qreal kValueGap = 9;

QFont labelFont(const QWidget* w) { return appText(w, 11, {.weight = 500}); }
QFont valueFont(const QWidget* w) { return appText(w, 23, {.weight = 700}); }

}  // namespace

StatTile::StatTile(const QString& label, const QString& value, Icon icon,
                   std::function<QColor()> color, QWidget* parent)
    : AppCard(parent), _label(label), _value(value), _icon(icon), _color(std::move(color)) {
  setRadius(15);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleRole(this, QAccessible::StaticText);
  setAccessibleName(label + QStringLiteral("：") + value);
}

QSize StatTile::sizeHint() const {
  // The row is as tall as the icon or the label, whichever is taller; rounding the total up keeps
  // its fraction from cutting into the value.
  const qreal labelRow = std::max(kIconSize, QFontMetricsF(labelFont(this)).height());
  const qreal height =
      2 * kPadding + labelRow + kValueGap + QFontMetricsF(valueFont(this)).height();
  return {170, static_cast<int>(std::ceil(height))};
}

QSize StatTile::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

void StatTile::paintEvent(QPaintEvent* event) {
  // The base draws first, so the icon and texts land on top, and it must finish before a painter
  // is opened here: a widget takes one active painter at a time.
  AppCard::paintEvent(event);
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal inner = width() - 2 * kPadding;
  const QFont label = labelFont(this);
  const qreal labelRow = std::max(kIconSize, QFontMetricsF(label).height());
  // _color must hold a callable, since an empty std::function throws when called.
  drawIcon(painter, QRectF(kPadding, kPadding, kIconSize, labelRow), _icon, kIconSize, _color());
  const qreal textLeft = kPadding + kIconSize + kIconGap;
  painter.setFont(label);
  painter.setPen(palette.textMuted);
  painter.drawText(QRectF(textLeft, kPadding, width() - kPadding - textLeft, labelRow),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(label).elidedText(_label, Qt::ElideRight,
                                                   width() - kPadding - textLeft));
  const QFont value = valueFont(this);
  painter.setFont(value);
  painter.setPen(palette.text);
  const QRectF valueBox(kPadding, kPadding + labelRow + kValueGap, inner,
                        QFontMetricsF(value).height());
  painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(value).elidedText(_value, Qt::ElideRight, inner));
}
