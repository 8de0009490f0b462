#pragma once
// The process-wide theme: which skin and brightness are in effect, the palette views
// paint with right now (between two palettes while a change animates for 200 ms), and
// the Qt palette that styles the stock controls. The application root applies the
// store's choice on every store change; "system" follows the platform's light or dark
// setting while the application runs. UI thread only.

#include <QObject>
#include <QPalette>
#include <QVariantAnimation>

#include <optional>

#include "theme/app_palette.h"
#include "theme/tokens.h"

// One brightness of one skin: the app's own role colours, the stock controls' palette.
struct AppTheme {
  Brightness brightness = Brightness::light;
  QString skinId;
  AppPalette palette;
  QColor accent;
  QPalette qtPalette;
};

// The theme for `brightness` and the skin with id `skinId`; the stock controls get a
// tonal scheme seeded with the skin's accent.
AppTheme buildAppTheme(Brightness brightness, QStringView skinId);

class Theme final : public QObject {
  Q_OBJECT

 public:
  static Theme& instance();

  // Applies a skin and an appearance mode: `ThemeTokens::activeSkinID` is set first,
  // then the light and dark themes are built and the one the mode picks takes effect,
  // animated when the palette changes (not on the first application).
  void apply(const QString& skinId, AppearanceMode mode);

  // The palette to paint with now.
  const AppPalette& palette() const { return _current; }
  // The theme in effect (the target of a running animation).
  const AppTheme& theme() const { return _target; }
  Brightness brightness() const { return _target.brightness; }
  bool isDark() const { return _target.brightness == Brightness::dark; }
  AppearanceMode mode() const { return _mode; }
  // The stock controls' palette for the palette painted now.
  QPalette qtPalette() const;

  // Whether the platform asks for dark applications.
  bool systemPrefersDark() const;
  // Tests replace the platform's answer; nullopt restores it.
  void setSystemDarkOverride(std::optional<bool> dark);
  // Tests switch the 200 ms animation off so a change takes effect at once.
  void setAnimationsEnabled(bool enabled) { _animate = enabled; }
  // The running palette change, for tests that step it by hand.
  QVariantAnimation& changeAnimation() { return _animation; }

 Q_SIGNALS:
  // The painted palette or the theme in effect changed (every animation frame too).
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Theme();
  void takeEffect(const AppTheme& target);
  void systemAppearanceChanged();

  AppTheme _light;
  AppTheme _dark;
  AppTheme _target;
  AppPalette _from;
  AppPalette _current;
  AppearanceMode _mode = AppearanceMode::system;
  QString _skinId;
  bool _applied = false;
  bool _animate = true;
  std::optional<bool> _systemDarkOverride;
  bool _lastSystemDark = false;
  QVariantAnimation _animation;
};
