/*
 * Draws the card from one number, Hoverable's hover value, which blends the border here and sets
 * the opacities of two shadow layers made in the constructor. The subclass paints between the face
 * and the focus ring. The shadow lambdas read the style from the card when called.
 */
#include "controls/common/hover_card.h"

#include <QPainter>

#include "controls/common/accessible_role.h"
#include "controls/common/focus_ring.h"
#include "controls/common/shadow_layer.h"
#include "theme/app_palette.h"

namespace {

constexpr int kTransitionMs = 150;

}  // namespace

HoverCard::HoverCard(HoverCardStyle style, QWidget* parent)
    : Hoverable(parent, kTransitionMs), _style(std::move(style)) {
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleRole(this, QAccessible::Button);
  // Two fixed shadows cross-faded rather than one shadow of changing blur: each keeps a
  // single cached tile however many steps the transition paints.
  auto radius = [this] { return _style.radius; };
  auto* rest = new ShadowLayer(
      this, [this] { return _style.restShadow; }, radius, true);
  // The two opacities add up to 1: at a hover value of 0.25 this shadow has 0.75 and the lifted
  // one 0.25.
  rest->setOpacity([this] { return 1 - hoverValue(); });
  auto* lifted = new ShadowLayer(
      this, [this] { return _style.hoverShadow; }, radius, true);
  lifted->setOpacity([this] { return hoverValue(); });
}

void HoverCard::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor border = lerpColor(palette.border, _style.hoverBorder(), hoverValue());
  paintRoundedBox(painter, rect(), _style.radius, palette.card, border);
  // Undoes any clip or transform left by the subclass, which would otherwise cut or shift the
  // focus ring drawn last.
  painter.save();
  paintContent(painter);
  painter.restore();
  paintFocusRing(painter, *this, rect(), _style.radius);
}
