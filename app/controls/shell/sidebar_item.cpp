/*
 * Paints one sidebar row and derives its colour by hashing the label. setSelected() switches the
 * state at once and starts the AnimatedFlag, whose value paintEvent() reads as s, from 0 to 1, to
 * blend fill, badge and text colour. Size hints and painting share the same constants, so a change
 * of padding reaches both.
 */
#include "controls/shell/sidebar_item.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/accessible_role.h"
#include "controls/common/animated_flag.h"
#include "controls/common/focus_ring.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPaddingX = 11;
constexpr qreal kPaddingY = 8;
constexpr qreal kCompactPaddingY = 5;
constexpr qreal kOuterY = 1;
constexpr qreal kBadge = 24;
constexpr qreal kBadgeGap = 9;
constexpr qreal kIconSize = 13.8;

}  // namespace

// Code points are hashed, so a character outside the basic plane counts once. For "首页", 39318 × 31
// + 39029 = 1257887, and mod 6 that is 5, which is green. An empty label gives 0. As h stays below
// 2^31, the product fits easily in 64 bits.
int sidebarTintIndex(QStringView label) {
  qint64 h = 0;
  for (char32_t c : label.toUcs4()) {
    h = (h * 31 + static_cast<qint64>(c)) % (qint64(1) << 31);
  }
  return static_cast<int>(h % 6);
}

QColor sidebarTint(QStringView label) {
  const SkinPrimitives& hues = ThemeTokens::activePrimitives();
  // The index runs from 0 to 5, so this array must keep six hues, in step with the modulus. They
  // are read on each call, so a repaint after a skin change shows the new colours.
  const QColor order[] = {hues.accent, hues.teal, hues.orange, hues.pink, hues.indigo, hues.green};
  return order[sidebarTintIndex(label)];
}

SidebarItem::SidebarItem(Icon icon, const QString& label, QWidget* parent)
    : Hoverable(parent), _icon(icon), _label(label), _selection(new AnimatedFlag(this, 160)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Tab reaches every entry, but a click leaves the focus where the learner types.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleRole(this, QAccessible::Button);
  setAccessibleName(label);
}

// Sidebar::setRoute() calls this on every entry, so an unchanged state must not touch the
// animation or the accessible description.
void SidebarItem::setSelected(bool selected) {
  if (selected != _selected) {
    _selected = selected;
    _selection->set(selected);
    setAccessibleDescription(selected ? QStringLiteral("当前页面") : QString());
  }
}

void SidebarItem::setCompact(bool compact) {
  if (compact != _compact) {
    _compact = compact;
    // The height hint depends on _compact, so the layout has to ask for it again.
    updateGeometry();
  }
}

// With text no taller than the badge this gives 2 + 16 + 24 = 42, or 2 + 10 + 24 = 36 when
// compact. The heavier weight is measured in either state, so selecting an entry does not move its
// neighbours.
int SidebarItem::heightFor(bool compact) const {
  const QFontMetricsF metrics(appText(this, 12.5, {.weight = 600}));
  const qreal padding = compact ? kCompactPaddingY : kPaddingY;
  return static_cast<int>(
      std::ceil(2 * kOuterY + 2 * padding + std::max(kBadge, metrics.height())));
}

QSize SidebarItem::sizeHint() const {
  const QFontMetricsF metrics(appText(this, 12.5, {.weight = 600}));
  const qreal width = 2 * kPaddingX + kBadge + kBadgeGap + metrics.horizontalAdvance(_label);
  return {static_cast<int>(std::ceil(width)), heightFor(_compact)};
}

QSize SidebarItem::minimumSizeHint() const {
  // A zero minimum width lets the row become narrower than its label, which is then elided; the
  // height is still held.
  return {0, sizeHint().height()};
}

void SidebarItem::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor hue = tint();
  const qreal s = _selection->value();
  const qreal radius = ThemeTokens::activeMetrics().controlRadius;
  const QRectF box = QRectF(rect()).adjusted(0, kOuterY, 0, -kOuterY);

  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The hover fill fades out as the selection tint fades in.
  const qreal hover = hoverValue() * (1 - s);
  if (hover > 0) {
    painter.setBrush(withOpacity(palette.subtle, hover * palette.subtle.alphaF()));
    painter.drawRoundedRect(box, radius, radius);
  }
  if (s > 0) {
    painter.setBrush(withOpacity(hue, 0.14 * s));
    painter.drawRoundedRect(box, radius, radius);
  }

  const QRectF badge(box.left() + kPaddingX, box.center().y() - kBadge / 2, kBadge, kBadge);
  // The badge goes from 0.13 to 0.22 opacity with the selection, 0.175 halfway.
  painter.setBrush(withOpacity(hue, 0.13 + (0.22 - 0.13) * s));
  painter.drawRoundedRect(badge, 8, 8);
  drawIcon(painter, badge, _icon, kIconSize, hue);

  // The weight changes at once with the state, while the colour below follows the animation.
  const QFont font = appText(this, 12.5, {.weight = _selected ? 600 : 400});
  painter.setFont(font);
  painter.setPen(lerpColor(palette.textMuted, palette.text, s));
  const QRectF textBox(badge.right() + kBadgeGap, box.top(),
                       box.right() - kPaddingX - badge.right() - kBadgeGap, box.height());
  painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(_label, Qt::ElideRight, textBox.width()));
  paintFocusRing(painter, *this, box, radius);
}
