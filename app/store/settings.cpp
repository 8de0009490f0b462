/*
 * Turns the preferences into a JSON object and reads them back, and holds the name lists and the
 * clamping that decide which values are accepted. Reading goes key by key: a small helper looks
 * the key up, checks or corrects the value and writes it straight into the field, so whatever was
 * read before an error is already in place. A field whose key is absent is not touched, so
 * defaults or earlier values must be there before the reading starts. The name lists are built
 * once and kept for the whole run.
 */
#include "store/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "theme/tokens.h"

using namespace jsonfields;

// Needs min to be no greater than max, or std::clamp has undefined behaviour. Both ends belong to
// the range.
double SettingRange::clamp(double value) const {
  return std::clamp(value, min, max);
}

namespace settingvalues {

const QStringList& appearanceModes() {
  static const QStringList names{QStringLiteral("system"), QStringLiteral("light"),
                                 QStringLiteral("dark")};
  return names;
}

const QStringList& skinIds() {
  // Built at the first call and then kept. The order of the theme's skins matters: the first one
  // is what an unknown id falls back to.
  static const QStringList names = [] {
    QStringList ids;
    for (const ThemeSkin& skin : ThemeTokens::skins()) ids.append(skin.id);
    return ids;
  }();
  return names;
}

const QStringList& keyboardVariants() {
  static const QStringList names{QStringLiteral("full104"), QStringLiteral("compact98"),
                                 QStringLiteral("compact87"), QStringLiteral("compact68")};
  return names;
}

const QStringList& practiceFonts() {
  static const QStringList names{QStringLiteral("kaiti"), QStringLiteral("songti"),
                                 QStringLiteral("heiti"), QStringLiteral("yuanti")};
  return names;
}

const QStringList& writingPapers() {
  static const QStringList names{QStringLiteral("tianzige"), QStringLiteral("mizige"),
                                 QStringLiteral("composition"), QStringLiteral("letter"),
                                 QStringLiteral("blank")};
  return names;
}

const QStringList& gameSpeeds() {
  static const QStringList names{QStringLiteral("standard"), QStringLiteral("relaxed"),
                                 QStringLiteral("fast")};
  return names;
}

const QStringList& gameKinds() {
  static const QStringList names{QStringLiteral("falling"), QStringLiteral("speed"),
                                 QStringLiteral("mole"), QStringLiteral("tiles")};
  return names;
}

// The comparison is exact, case included: "Dark" is not in appearanceModes() and gives "system".
// `names` must not be empty, because first() needs an entry to return.
QString nameOrDefault(const QStringList& names, const QString& name) {
  return names.contains(name) ? name : names.first();
}

// Clamping comes before rounding, so a huge number is cut to 120 before it has to fit an int. Both
// limits are whole, so rounding cannot leave the range: 4.7 gives 5 and 12.5 gives 13.
int clampedGoal(double minutes) {
  return static_cast<int>(std::llround(kDailyGoalMinutes.clamp(minutes)));
}

}  // namespace settingvalues

namespace {

using namespace settingvalues;

std::optional<double> optionalNumber(const Json& object, const char* key) {
  const auto it = object.find(key);
  // null counts as absent, so either one leaves the caller's field alone. Whole numbers pass the
  // type check below too: 1 comes back as 1.0.
  if (it == object.end() || it->is_null())
    return std::nullopt;
  if (!it->is_number())
    throw JsonFieldError(std::string("\"") + key + "\" is not a number");
  return it->get<double>();
}

void readBool(const Json& object, const char* key, bool& field) {
  if (const std::optional<bool> value = optionalBool(object, key))
    field = *value;
}

// A name key: a name that no member has reads as the default.
void readName(const Json& object, const char* key, const QStringList& names, QString& field) {
  if (const std::optional<QString> value = optionalString(object, key))
    field = nameOrDefault(names, *value);
}

// A name or id key whose value is taken only when `accept` knows it.
void readIfKnown(const Json& object, const char* key,
                 const std::function<bool(const QString&)>& accept, QString& field) {
  const std::optional<QString> value = optionalString(object, key);
  // An empty `accept` refuses the value; calling it would throw std::bad_function_call, which
  // Settings::read does not catch. A refused value leaves the field as it was, whereas readName
  // sets the default.
  if (value && accept && accept(*value))
    field = *value;
}

// A number outside the range moves to the nearest limit instead of being dropped: 3 read with
// kInterfaceTextScale gives 1.25.
void readScale(const Json& object, const char* key, SettingRange range, double& field) {
  if (const std::optional<double> value = optionalNumber(object, key))
    field = range.clamp(*value);
}

}  // namespace

Json Settings::toJson() const {
  Json json = Json::object();
  // Values go out as they are, unclamped. Each key must be spelled as in read(), or the value
  // written here is not found again.
  json["appearanceMode"] = toStd(appearanceMode);
  json["skinId"] = toStd(skinId);
  json["soundEnabled"] = soundEnabled;
  json["showKeyboard"] = showKeyboard;
  json["keyboardVariant"] = toStd(keyboardVariant);
  json["practiceKeyboardHeight"] = practiceKeyboardHeight;
  json["interfaceTextScale"] = interfaceTextScale;
  json["practiceTextScale"] = practiceTextScale;
  json["practiceTextWidth"] = practiceTextWidth;
  json["showPinyin"] = showPinyin;
  json["practiceFont"] = toStd(practiceFont);
  json["writingPaper"] = toStd(writingPaper);
  json["writingTextScale"] = writingTextScale;
  json["writingFont"] = toStd(writingFont);
  json["gameLevelID"] = toStd(gameLevelID);
  json["gameChineseTextbookID"] = toStd(gameChineseTextbookID);
  json["gameEnglishTextbookID"] = toStd(gameEnglishTextbookID);
  json["gameSpeed"] = toStd(gameSpeed);
  json["gameKind"] = toStd(gameKind);
  json["writingEntryID"] = toStd(writingEntryID);
  json["dailyGoalMinutes"] = dailyGoalMinutes;
  return json;
}

void Settings::read(const Json& value, const SettingsLookups& lookups) {
  if (!value.is_object())
    return;
  // The inner lambda keeps only a reference to the list, so the list must outlive it; the ones
  // passed below are static.
  const auto knownName = [](const QStringList& names) {
    return [&names](const QString& name) { return names.contains(name); };
  };
  try {
    // The order of these calls decides what survives a bad value: a string under
    // "interfaceTextScale" throws there, so the six keys before it are applied and that scale and
    // all later fields keep their current values.
    readName(value, "appearanceMode", appearanceModes(), appearanceMode);
    readName(value, "skinId", skinIds(), skinId);
    readBool(value, "soundEnabled", soundEnabled);
    readBool(value, "showKeyboard", showKeyboard);
    readName(value, "keyboardVariant", keyboardVariants(), keyboardVariant);
    // The one number taken as it is: the resize handle clamps it on the first drag.
    if (const std::optional<double> height = optionalNumber(value, "practiceKeyboardHeight"))
      practiceKeyboardHeight = *height;
    readScale(value, "interfaceTextScale", kInterfaceTextScale, interfaceTextScale);
    readScale(value, "practiceTextScale", kPracticeTextScale, practiceTextScale);
    readScale(value, "practiceTextWidth", kPracticeTextWidth, practiceTextWidth);
    readBool(value, "showPinyin", showPinyin);
    readName(value, "practiceFont", practiceFonts(), practiceFont);
    readName(value, "writingPaper", writingPapers(), writingPaper);
    readScale(value, "writingTextScale", kWritingTextScale, writingTextScale);
    readName(value, "writingFont", practiceFonts(), writingFont);
    readIfKnown(value, "gameLevelID", lookups.hasLevel, gameLevelID);
    readIfKnown(value, "gameChineseTextbookID", lookups.hasTextbook, gameChineseTextbookID);
    readIfKnown(value, "gameEnglishTextbookID", lookups.hasTextbook, gameEnglishTextbookID);
    // Unlike the name settings above, an unknown speed or kind keeps the current value and does
    // not go back to the first name of the list.
    readIfKnown(value, "gameSpeed", knownName(gameSpeeds()), gameSpeed);
    readIfKnown(value, "gameKind", knownName(gameKinds()), gameKind);
    readIfKnown(value, "writingEntryID", lookups.hasWritingEntry, writingEntryID);
    if (const std::optional<double> minutes = optionalNumber(value, "dailyGoalMinutes"))
      dailyGoalMinutes = clampedGoal(*minutes);
  } catch (const JsonFieldError&) {
    // A value of the wrong type ends the reading; what was read so far stays.
  }
}
