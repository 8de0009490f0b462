/*
 * Draws a tab as a row of icon, label and count badge, and sizes itself to that row. paintEvent
 * hands over to paintFace for the fill and contents and adds the focus ring last, over them.
 * Clicks do not change the checked state, as nextCheckState is empty; setOpen does. sizeHint and
 * paintFace walk the same paddings and gaps, so a change in one must be made in the other.
 */
#include "controls/library/library_tab_button.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "models/practice_mode.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kHeight = 38;
constexpr qreal kPaddingX = 14;
constexpr qreal kIconSize = 16.1;
constexpr qreal kGap = 7;
constexpr qreal kBadgeHeight = 18;

}  // namespace

LibraryTabButton::LibraryTabButton(Icon icon, const QString& label, const QString& unit,
                                   QWidget* parent)
    : TapButton(parent), _icon(icon), _unit(unit) {
  setText(label);
  setCheckable(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  // Comes after setText, because setCount builds the accessible name from the label.
  setCount(0);
}

void LibraryTabButton::setCount(int count) {
  _count = count;
  setAccessibleName(text() + QStringLiteral("，") + QString::number(count) + QStringLiteral(" ") +
                    _unit);
  // The badge grows with the digits, so a layout has to ask for the width again.
  updateGeometry();
  update();
}

void LibraryTabButton::setOpen(bool open) {
  setChecked(open);
  update();
}

QFont LibraryTabButton::labelFont() const {
  return appText(this, 12, {.weight = 600});
}

QFont LibraryTabButton::badgeFont() const {
  return appText(this, 9.5, {.weight = 600});
}

qreal LibraryTabButton::badgeWidth() const {
  const qreal digits = QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(_count));
  // At least 22 wide, so that a single digit still sits in a pill: digits 6 wide need 18 and get
  // 22, digits 18 wide get 30.
  return std::max(kBadgeHeight + 4, digits + 12);
}

QSize LibraryTabButton::sizeHint() const {
  const qreal label = QFontMetricsF(labelFont()).horizontalAdvance(text());
  // With a label 40 wide and the smallest badge this is 28 + 16.1 + 7 + 40 + 7 + 22 = 120.1,
  // rounded up to 121.
  const qreal width = 2 * kPaddingX + kIconSize + kGap + label + kGap + badgeWidth();
  return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

void LibraryTabButton::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  paintFace(painter, box);
  paintFocusRing(painter, box, ThemeTokens::activeMetrics().controlRadius);
}

void LibraryTabButton::paintFace(QPainter& painter, const QRectF& box) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal radius = ThemeTokens::activeMetrics().controlRadius;
  const bool open = isChecked();
  painter.setPen(Qt::NoPen);
  // A closed tab away from the pointer gets no fill, so what lies behind it shows through.
  if (open) {
    const auto [from, to] = gradient(PracticeMode::chinese);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
  } else if (underMouse()) {
    painter.setBrush(palette.subtle);
    painter.drawRoundedRect(box, radius, radius);
  }
  const QColor ink = open ? QColor(Qt::white) : (underMouse() ? palette.text : palette.textMuted);
  qreal x = box.left() + kPaddingX;
  drawIcon(painter, QRectF(x, box.top(), kIconSize, box.height()), _icon, kIconSize, ink);
  x += kIconSize + kGap;

  const QFont label = labelFont();
  const qreal labelWidth = QFontMetricsF(label).horizontalAdvance(text());
  painter.setFont(label);
  painter.setPen(ink);
  painter.drawText(QRectF(x, box.top(), labelWidth + 1, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
  x += labelWidth + kGap;

  // Centred by hand: in a tab 38 high the badge runs from 10 to 28.
  const QRectF badge(x, box.center().y() - kBadgeHeight / 2, badgeWidth(), kBadgeHeight);
  painter.setPen(Qt::NoPen);
  // On the hovered tab's soft fill the badge steps up to the line colour to stay seen.
  const QColor badgeFill = underMouse() ? palette.border : palette.subtle;
  painter.setBrush(open ? withOpacity(Qt::white, 0.22) : badgeFill);
  painter.drawRoundedRect(badge, kBadgeHeight / 2, kBadgeHeight / 2);
  painter.setFont(badgeFont());
  painter.setPen(ink);
  painter.drawText(badge, Qt::AlignCenter, QString::number(_count));
}
