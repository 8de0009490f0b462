/*
 * Holds the constant table of skins and the one mutable value, the id of the active skin. Every
 * active getter looks that id up in the table again, so a change takes effect at the next call
 * without any notification. The table is built on first use and lives as long as the process, so
 * references into it stay valid, but one taken before a change keeps showing the former skin.
 */
#include "theme/tokens.h"

namespace {

// The value is read as 0xAARRGGBB with its alpha kept; the leading FF makes a colour opaque.
QColor argb(quint32 value) {
  return QColor::fromRgba(value);
}

// The braces fill the structs by position, so the values must follow the field order in the
// header: two swapped colours would still compile. {18, 10, 20} is card radius, control radius,
// card padding.
std::array<ThemeSkin, 2> makeSkins() {
  ThemeSkin classic{
      QStringLiteral("default"),
      QStringLiteral("经典蓝"),
      QStringLiteral("中性冷调，长时间练习不硌眼"),
      {argb(0xFF2F6BFF), argb(0xFF6C5CE7), argb(0xFF14B8A6), argb(0xFFF59E0B), argb(0xFFEC4899),
       argb(0xFF22C55E), argb(0xFFEF4444), argb(0xFFFFD166)},
      {18, 10, 20},
      {argb(0xFFF3F5FA), argb(0xFFFFFFFF), argb(0xFFFFFFFF), argb(0xFFF6F8FC), argb(0xFFE4E8F2),
       argb(0xFF141821), argb(0xFF6B7280), argb(0xFF9AA1B0)},
      {argb(0xFF0E1016), argb(0xFF14161F), argb(0xFF1A1D27), argb(0xFF212532), argb(0xFF2A2E3C),
       argb(0xFFF2F4F8), argb(0xFF98A0B3), argb(0xFF646C7E)},
  };
  ThemeSkin cute{
      QStringLiteral("cute"),
      QStringLiteral("可爱风"),
      QStringLiteral("天空蓝配奶油黄，圆角更软，像贴纸本"),
      {argb(0xFF459DE9), argb(0xFF9B8CEE), argb(0xFF5ECFC1), argb(0xFFF7B267), argb(0xFFF79AB8),
       argb(0xFF3FBE86), argb(0xFFE8697D), argb(0xFFFFD37E)},
      {24, 14, 20},
      {argb(0xFFF1F9FE), argb(0xFFFFFFFF), argb(0xFFFFFFFF), argb(0xFFE7F4FD), argb(0xFFDBECF8),
       argb(0xFF2E4157), argb(0xFF7890A4), argb(0xFFA6BACA)},
      {argb(0xFF0F1824), argb(0xFF152031), argb(0xFF1A2637), argb(0xFF21303F), argb(0xFF2C3D4E),
       argb(0xFFEAF4FC), argb(0xFF9CB2C4), argb(0xFF6A8093)},
  };
  return {classic, cute};
}

// A function-local static is created on first use, so it is ready even for a caller that runs
// during static initialisation.
QString& activeID() {
  static QString id = QStringLiteral("default");
  return id;
}

}  // namespace

// appearanceModeFromID compares against these strings, so altering one also alters which ids it
// recognises.
QString name(AppearanceMode mode) {
  switch (mode) {
    case AppearanceMode::light:
      return QStringLiteral("light");
    case AppearanceMode::dark:
      return QStringLiteral("dark");
    case AppearanceMode::system:
      break;
  }
  return QStringLiteral("system");
}

QString title(AppearanceMode mode) {
  switch (mode) {
    case AppearanceMode::light:
      return QStringLiteral("浅色");
    case AppearanceMode::dark:
      return QStringLiteral("深色");
    case AppearanceMode::system:
      break;
  }
  return QStringLiteral("跟随系统");
}

const std::array<ThemeSkin, 2>& ThemeTokens::skins() {
  static const std::array<ThemeSkin, 2> table = makeSkins();
  return table;
}

const ThemeSkin& ThemeTokens::skin(QStringView id) {
  for (const ThemeSkin& candidate : skins()) {
    // The match is exact, including case: "Cute" finds nothing and gets the default skin.
    if (candidate.id == id) {
      return candidate;
    }
  }
  return skins().front();
}

const ThemeSemantic& ThemeTokens::semantic(Brightness brightness, QStringView id) {
  const ThemeSkin& chosen = skin(id);
  return brightness == Brightness::dark ? chosen.dark : chosen.light;
}

AppearanceMode ThemeTokens::appearanceModeFromID(QStringView id) {
  // system is not tried, since it is the result for whatever matches neither name.
  for (AppearanceMode mode : {AppearanceMode::light, AppearanceMode::dark}) {
    if (name(mode) == id) {
      return mode;
    }
  }
  return AppearanceMode::system;
}

QString ThemeTokens::activeSkinID() {
  return activeID();
}

// The id is stored unchecked: an unknown one is still returned by activeSkinID, while activeSkin
// gives the default skin.
void ThemeTokens::setActiveSkinID(const QString& id) {
  activeID() = id;
}

const ThemeSkin& ThemeTokens::activeSkin() {
  return skin(activeID());
}

const SkinPrimitives& ThemeTokens::activePrimitives() {
  return activeSkin().primitives;
}

const SkinMetrics& ThemeTokens::activeMetrics() {
  return activeSkin().metrics;
}
