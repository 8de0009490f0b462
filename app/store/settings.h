#pragma once
// The user's twenty-one preferences as the store holds them and as "settings.json" stores
// them, in file order. Settings that hold a member of an enumeration are kept as the
// member's name; the names each one accepts are listed here, and the owners of the
// enumerations turn names into members. Reading follows the file's forgiving rules:
// unknown names fall back to defaults, unknown ids are dropped, scales are clamped,
// and a value of the wrong JSON type silently ends the reading.

#include <QString>
#include <QStringList>

#include <functional>

#include "models/json_fields.h"

struct SettingRange {
  double min = 0;
  double max = 0;
  double clamp(double value) const;
};

namespace settingvalues {

// The accepted names, default first.
const QStringList& appearanceModes();   // "system", "light", "dark"
const QStringList& skinIds();           // the skins of the theme: "default", "cute"
const QStringList& keyboardVariants();  // "full104", "compact98", "compact87", "compact68"
const QStringList& practiceFonts();     // "kaiti", "songti", "heiti", "yuanti"
const QStringList& writingPapers();     // "tianzige", "mizige", "composition", "letter", "blank"
const QStringList& gameSpeeds();        // "standard", "relaxed", "fast"
const QStringList& gameKinds();         // "falling", "speed", "mole", "tiles"

// `name` when `names` holds it, else the default (the first name).
QString nameOrDefault(const QStringList& names, const QString& name);

inline constexpr SettingRange kKeyboardHeight{150, 520};
inline constexpr SettingRange kInterfaceTextScale{0.85, 1.25};
inline constexpr SettingRange kPracticeTextScale{0.75, 1.6};
inline constexpr SettingRange kPracticeTextWidth{0.55, 1.0};
inline constexpr SettingRange kWritingTextScale{0.7, 1.6};
// Minutes of practice a day; a whole number.
inline constexpr SettingRange kDailyGoalMinutes{5, 120};
// `minutes` clamped into kDailyGoalMinutes and rounded to a whole number.
int clampedGoal(double minutes);

}  // namespace settingvalues

// What reading needs to know beyond the file: which game levels and textbooks the
// catalog has, and which writing entries were loaded.
struct SettingsLookups {
  std::function<bool(const QString&)> hasLevel;
  std::function<bool(const QString&)> hasTextbook;
  std::function<bool(const QString&)> hasWritingEntry;
};

struct Settings {
  QString appearanceMode = QStringLiteral("system");
  QString skinId = QStringLiteral("default");
  bool soundEnabled = true;
  bool showKeyboard = true;
  QString keyboardVariant = QStringLiteral("full104");
  double practiceKeyboardHeight = 220.0;
  double interfaceTextScale = 1.0;
  double practiceTextScale = 1.0;
  double practiceTextWidth = 1.0;
  bool showPinyin = true;
  QString practiceFont = QStringLiteral("kaiti");
  QString writingPaper = QStringLiteral("tianzige");
  double writingTextScale = 1.0;
  QString writingFont = QStringLiteral("kaiti");
  QString gameLevelID;            // set from the catalog when the store loads
  QString gameChineseTextbookID;  // likewise
  QString gameEnglishTextbookID;  // likewise
  QString gameSpeed = QStringLiteral("standard");
  QString gameKind = QStringLiteral("falling");
  QString writingEntryID;  // empty: no active entry
  int dailyGoalMinutes = 10;

  // All twenty-one keys in file order: booleans, the four scales and the keyboard
  // height as reals, the daily goal as an integer, everything else as strings.
  Json toJson() const;

  // Reads the keys of `value` in file order over the current values. Absent and null
  // keys keep their values; a wrong JSON type, or a `value` that is not an object, ends
  // the reading silently with the keys read so far applied.
  void read(const Json& value, const SettingsLookups& lookups);

  bool operator==(const Settings&) const = default;
};
