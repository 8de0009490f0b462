/*
 * Builds a light and a dark theme for a skin and keeps two states apart: the theme being headed
 * for (_target) and the palette painted now (_current). apply() rebuilds both themes and passes
 * one to takeEffect(), which either jumps to it or starts an animation whose steps blend _from
 * into the target, store _current and emit changed(). Platform signals, application events and the
 * test override all end in systemAppearanceChanged(), which picks between the two built themes,
 * and only after a first apply().
 */
#include "theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>

#include "services/system_appearance.h"

namespace {

constexpr int kChangeMs = 200;

// Ink for text on a fill, chosen by HSL lightness: #CCCCCC (0.8) gets the dark ink, #808080 (about
// 0.5) gets white.
QColor onColor(const QColor& fill) {
  return fill.lightnessF() > 0.6 ? QColor(0x14, 0x18, 0x21) : Qt::white;
}

// A tonal step of the seed towards white (positive) or black (negative).
QColor tone(const QColor& seed, qreal amount) {
  // The sign picks the end colour and the size the distance: a channel of 200 at -0.15 becomes
  // 170.
  return amount >= 0 ? lerpColor(seed, Qt::white, amount) : lerpColor(seed, Qt::black, -amount);
}

// Serves finished themes and half-blended palettes alike, so every colour must derive from the
// arguments, not from the Theme singleton.
QPalette makeQtPalette(const AppPalette& p, const QColor& accent, Brightness brightness) {
  const bool dark = brightness == Brightness::dark;
  const QColor primary = dark ? tone(accent, 0.25) : accent;
  QPalette q;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? p.textFaint : p.text;
    q.setColor(group, QPalette::Window, p.background);
    q.setColor(group, QPalette::WindowText, text);
    q.setColor(group, QPalette::Base, p.card);
    q.setColor(group, QPalette::AlternateBase, p.subtle);
    q.setColor(group, QPalette::Text, text);
    q.setColor(group, QPalette::PlaceholderText, p.textFaint);
    q.setColor(group, QPalette::Button, p.subtle);
    q.setColor(group, QPalette::ButtonText, text);
    q.setColor(group, QPalette::BrightText, Qt::white);
    q.setColor(group, QPalette::Light, dark ? tone(p.border, 0.08) : Qt::white);
    q.setColor(group, QPalette::Midlight, p.subtle);
    q.setColor(group, QPalette::Mid, p.border);
    q.setColor(group, QPalette::Dark, dark ? tone(p.border, -0.3) : tone(p.border, -0.15));
    q.setColor(group, QPalette::Shadow, QColor(0, 0, 0, dark ? 160 : 60));
    q.setColor(group, QPalette::Highlight, disabled ? p.border : primary);
    q.setColor(group, QPalette::HighlightedText, onColor(primary));
    q.setColor(group, QPalette::Link, primary);
    q.setColor(group, QPalette::LinkVisited, tone(primary, dark ? 0.2 : -0.2));
    // Light themes invert the tooltip, text colour as ground and surface as ink; dark ones lift
    // the card by a tenth instead.
    q.setColor(group, QPalette::ToolTipBase, dark ? tone(p.card, 0.1) : p.text);
    q.setColor(group, QPalette::ToolTipText, dark ? p.text : p.surface);
  }
  return q;
}

// Whether any window of the application is on screen to show an animation.
bool anyWindowShown() {
  // Without a GUI application there is no window list to ask, so the answer is no and changes
  // apply at once.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return false;
  }
  const QWindowList windows = QGuiApplication::topLevelWindows();
  return std::any_of(windows.cbegin(), windows.cend(),
                     [](const QWindow* window) { return window->isVisible(); });
}

}  // namespace

AppTheme buildAppTheme(Brightness brightness, QStringView skinId) {
  const ThemeSkin& skin = ThemeTokens::skin(skinId);
  AppTheme theme;
  theme.brightness = brightness;
  // Stores the id of the skin the lookup returned, not the argument; takeEffect() compares these
  // stored ids.
  theme.skinId = skin.id;
  theme.palette = AppPalette::from(brightness, skinId);
  theme.accent = skin.primitives.accent;
  theme.qtPalette = makeQtPalette(theme.palette, theme.accent, brightness);
  return theme;
}

// Create the application before the first call: the constructor runs once and installs the event
// filter only if an application exists by then.
Theme& Theme::instance() {
  static Theme* theme = new Theme();  // lives until the process ends
  return *theme;
}

Theme::Theme() {
  _light = buildAppTheme(Brightness::light, u"default");
  _dark = buildAppTheme(Brightness::dark, u"default");
  // A usable default until apply() runs; _applied stays false, so the first real theme is not
  // animated.
  _target = _light;
  _from = _current = _light.palette;
  _animation.setDuration(kChangeMs);
  _animation.setEasingCurve(QEasingCurve::Linear);
  _animation.setStartValue(0.0);
  _animation.setEndValue(1.0);
  connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    // Blends from the fixed _from, not from the last frame, so steps do not compound: 50 ms into
    // the 200 gives a factor of 0.25.
    _current = _from.lerp(_target.palette, value.toReal());
    Q_EMIT changed();
  });
  connect(&SystemAppearance::instance(), &SystemAppearance::changed, this,
          &Theme::systemAppearanceChanged);
  if (QCoreApplication* app = QCoreApplication::instance()) {
    app->installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            [this] { systemAppearanceChanged(); });
#endif
  }
  // The baseline for later comparisons; without it a desktop that is already dark would look like
  // a change at the first notification.
  _lastSystemDark = systemPrefersDark();
}

void Theme::apply(const QString& skinId, AppearanceMode mode) {
  ThemeTokens::setActiveSkinID(skinId);
  _skinId = skinId;
  _mode = mode;
  // Both brightnesses are built so that a later platform switch only has to choose one.
  _light = buildAppTheme(Brightness::light, skinId);
  _dark = buildAppTheme(Brightness::dark, skinId);
  const bool dark =
      mode == AppearanceMode::dark || (mode == AppearanceMode::system && systemPrefersDark());
  takeEffect(dark ? _dark : _light);
}

void Theme::takeEffect(const AppTheme& target) {
  const bool first = !_applied;
  _applied = true;
  // _current is compared too because it lags behind _target during an animation: asking again for
  // the same theme midway restarts the blend from the colours on screen.
  const bool paletteChanges = !(target.palette == _target.palette) || !(_current == target.palette);
  const bool themeChanges =
      target.skinId != _target.skinId || target.brightness != _target.brightness;
  // Replaced after the comparisons, which need the old target, and before any changed(), whose
  // listeners may read theme().
  _target = target;
  if (!paletteChanges) {
    // Two skins can share all role colours and still differ in id and accent, so listeners are
    // told even without a palette change.
    if (themeChanges) {
      Q_EMIT changed();
    }
    return;
  }
  // start() does nothing on a running animation, so an interrupted one has to be stopped to begin
  // again at 0.
  _animation.stop();
  // Before the window opens (the desktop's answer arriving during start-up) a change
  // takes effect at once, so the window opens in its final colours.
  if (first || !_animate || !anyWindowShown()) {
    _from = _current = target.palette;
    Q_EMIT changed();
    return;
  }
  // Starting from what is painted now keeps an interrupted change from jumping back to its old
  // start.
  _from = _current;
  _animation.start();
}

// Only the role colours are in between; accent and brightness are already the target's, so the
// highlight switches at once while the surfaces fade.
QPalette Theme::qtPalette() const {
  return makeQtPalette(_current, _target.accent, _target.brightness);
}

// Asks the sources in order of precedence, and the first that has an answer wins.
bool Theme::systemPrefersDark() const {
  if (_systemDarkOverride) {
    return *_systemDarkOverride;
  }
  // The desktop's own answer (the registry on Windows, the settings portal elsewhere).
  if (const std::optional<bool> dark = SystemAppearance::instance().prefersDark()) {
    return *dark;
  }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  if (QGuiApplication::styleHints()->colorScheme() != Qt::ColorScheme::Unknown) {
    return QGuiApplication::styleHints()->colorScheme() == Qt::ColorScheme::Dark;
  }
#endif
  // The application palette stays the platform's (the theme styles the window, never
  // the application), so its window colour tells what the platform asks for.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return false;
  }
  // The last resort judges the window colour: #202020 (about 0.13) counts as dark, #F0F0F0 (about
  // 0.94) as light.
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightnessF() < 0.5;
}

void Theme::setSystemDarkOverride(std::optional<bool> dark) {
  _systemDarkOverride = dark;
  systemAppearanceChanged();
}

bool Theme::eventFilter(QObject* watched, QEvent* event) {
  // A filter on the application object sees the events of other objects too, hence the check on
  // the receiver. The event is passed on, not consumed.
  if (watched == QCoreApplication::instance() &&
      (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)) {
    systemAppearanceChanged();
  }
  return QObject::eventFilter(watched, event);
}

// One platform switch can arrive by several routes; only the first call that finds a different
// answer gets past the comparison.
void Theme::systemAppearanceChanged() {
  const bool dark = systemPrefersDark();
  if (dark == _lastSystemDark) {
    return;
  }
  // Recorded in fixed light or dark mode as well; a later apply() in system mode asks the platform
  // afresh.
  _lastSystemDark = dark;
  if (_applied && _mode == AppearanceMode::system) {
    takeEffect(dark ? _dark : _light);
  }
}
