#pragma once
// The eight role colours that views paint with (surfaces, lines, text), for the theme
// in effect. Value type; `lerp` gives the in-between palettes of an animated theme
// change. Views read the current one at paint time with `AppPalette::of(this)`.

#include <QColor>
#include <QString>

#include "theme/tokens.h"

class QWidget;

struct AppPalette {
  QColor background;
  QColor surface;
  QColor card;
  QColor subtle;
  QColor border;
  QColor text;
  QColor textMuted;
  QColor textFaint;

  // The role colours of one skin and brightness, copied one to one.
  static AppPalette from(Brightness brightness, QStringView skinId);
  static AppPalette fromSemantic(const ThemeSemantic& semantic);
  // The palette of the theme in effect where `context` is shown.
  static const AppPalette& of(const QWidget* context);

  // Channel-wise linear interpolation: t = 0 gives this palette, t = 1 gives `other`.
  AppPalette lerp(const AppPalette& other, qreal t) const;

  bool operator==(const AppPalette&) const = default;
};

// Channel-wise (alpha included) linear interpolation of two colours.
QColor lerpColor(const QColor& a, const QColor& b, qreal t);
// `color` with its alpha set to `opacity` (0 … 1) of full.
QColor withOpacity(QColor color, qreal opacity);
