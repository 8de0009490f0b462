#pragma once
// The design tokens of the interface: the two skins with their hues, sizes and light
// and dark role colours, the appearance modes, and the process-wide choice of skin.
// The table is constant; only `activeSkinID` changes, and only the application root
// writes it (on the UI thread), before the themes of a rebuild are made.

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>

// The brightness a theme is built for.
enum class Brightness { light, dark };

// How the user wants the interface lit. The index values are stable.
enum class AppearanceMode { system = 0, light = 1, dark = 2 };

// "system", "light", "dark".
QString name(AppearanceMode mode);
// "跟随系统", "浅色", "深色".
QString title(AppearanceMode mode);

// The named hues of a skin. Views use them for meaning (green success, red errors …).
struct SkinPrimitives {
  QColor accent;
  QColor indigo;
  QColor teal;
  QColor orange;
  QColor pink;
  QColor green;
  QColor red;
  QColor yellow;
};

// Corner radii and paddings of a skin, in logical pixels.
struct SkinMetrics {
  qreal cardRadius = 18;
  qreal controlRadius = 10;
  qreal cardPadding = 20;
};

// The eight role colours of one brightness.
struct ThemeSemantic {
  QColor background;
  QColor surface;
  QColor card;
  QColor subtle;
  QColor border;
  QColor text;
  QColor textMuted;
  QColor textFaint;
};

struct ThemeSkin {
  QString id;
  QString name;
  QString description;
  SkinPrimitives primitives;
  SkinMetrics metrics;
  ThemeSemantic light;
  ThemeSemantic dark;
};

class ThemeTokens {
 public:
  // Every skin the user can choose; the first is the default.
  static const std::array<ThemeSkin, 2>& skins();

  // The skin with exactly this id; the default skin when none has it.
  static const ThemeSkin& skin(QStringView id);
  // The light or dark role colours of the skin with this id.
  static const ThemeSemantic& semantic(Brightness brightness, QStringView id);
  // The member named `id`; `system` for anything else, including the empty id.
  static AppearanceMode appearanceModeFromID(QStringView id);

  // The skin the static getters read. Starts as "default".
  static QString activeSkinID();
  static void setActiveSkinID(const QString& id);
  static const ThemeSkin& activeSkin();
  static const SkinPrimitives& activePrimitives();
  static const SkinMetrics& activeMetrics();

  // The hues of the active skin.
  static QColor accent() { return activePrimitives().accent; }
  static QColor indigo() { return activePrimitives().indigo; }
  static QColor teal() { return activePrimitives().teal; }
  static QColor orange() { return activePrimitives().orange; }
  static QColor pink() { return activePrimitives().pink; }
  static QColor green() { return activePrimitives().green; }
  static QColor red() { return activePrimitives().red; }
  static QColor yellow() { return activePrimitives().yellow; }
};
