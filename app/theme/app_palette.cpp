/*
 * Blends colours and fills the role palettes that views paint with. Palettes come from the
 * semantic tokens of a skin, Theme blends two of them on each animation step, and views get the
 * result back through of().
 */
#include "theme/app_palette.h"

#include <algorithm>
#include <cmath>

#include "theme.h"

namespace {

int lerpChannel(int a, int b, qreal t) {
  // Rounds to the nearest step, 10 to 20 at 0.25 giving 13; t is not clamped, so callers keep it
  // within 0 to 1.
  return static_cast<int>(std::lround(a + (b - a) * t));
}

}  // namespace

QColor lerpColor(const QColor& a, const QColor& b, qreal t) {
  const QRgb x = a.rgba();
  const QRgb y = b.rgba();
  return QColor(lerpChannel(qRed(x), qRed(y), t), lerpChannel(qGreen(x), qGreen(y), t),
                lerpChannel(qBlue(x), qBlue(y), t), lerpChannel(qAlpha(x), qAlpha(y), t));
}

QColor withOpacity(QColor color, qreal opacity) {
  color.setAlphaF(static_cast<float>(std::clamp<qreal>(opacity, 0.0, 1.0)));
  return color;
}

AppPalette AppPalette::from(Brightness brightness, QStringView skinId) {
  return fromSemantic(ThemeTokens::semantic(brightness, skinId));
}

AppPalette AppPalette::fromSemantic(const ThemeSemantic& s) {
  // Filled by position: the order must match the fields' declaration.
  return {s.background, s.surface, s.card, s.subtle, s.border, s.text, s.textMuted, s.textFaint};
}

const AppPalette& AppPalette::of(const QWidget* /*context*/) {
  // A reference to the live palette, whose colours change during an animation.
  return Theme::instance().palette();
}

AppPalette AppPalette::lerp(const AppPalette& other, qreal t) const {
  return {lerpColor(background, other.background, t),
          lerpColor(surface, other.surface, t),
          lerpColor(card, other.card, t),
          lerpColor(subtle, other.subtle, t),
          lerpColor(border, other.border, t),
          lerpColor(text, other.text, t),
          lerpColor(textMuted, other.textMuted, t),
          lerpColor(textFaint, other.textFaint, t)};
}
