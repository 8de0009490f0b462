/*
 * Converts mistake entries to JSON and back, pairs each review lesson id with its script, and
 * orders entries. Reading fills a local entry field by field. The first bad field throws
 * JsonFieldError, so a caller never gets a half-read entry.
 */
#include "models/mistake_entry.h"

#include "models/moment.h"

using namespace jsonfields;

namespace {

// Both bounds are inclusive: with `least` 1, a count of 0 throws and 1'000'000'000 passes.
qint64 requireCount(const Json& object, const char* key, qint64 least) {
  const qint64 value = requireInt(object, key);
  if (value < least || value > MistakeEntry::kLargestCount)
    throw JsonFieldError(std::string("\"") + key + "\" is out of range");
  return value;
}

QString requireFilled(const Json& object, const char* key) {
  QString value = requireString(object, key);
  if (value.isEmpty())
    throw JsonFieldError(std::string("\"") + key + "\" is empty");
  return value;
}

}  // namespace

std::optional<GameScript> mistakeReviewScript(const QString& lessonID) {
  if (lessonID == kMistakeReviewChineseID)
    return GameScript::chinese;
  if (lessonID == kMistakeReviewEnglishID)
    return GameScript::english;
  return std::nullopt;
}

const QString& mistakeReviewID(GameScript script) {
  return script == GameScript::chinese ? kMistakeReviewChineseID : kMistakeReviewEnglishID;
}

Json MistakeEntry::toJson() const {
  // Starts as an array, not null, so an empty list is written as [], which fromJson's
  // requireArrayField accepts.
  Json instead = Json::array();
  for (const QString& text : typedInstead) instead.push_back(toStd(text));
  return Json{{"script", toStd(name(script))},
              {"text", toStd(text)},
              {"pinyin", toStd(pinyin)},
              {"typed", toStd(typed)},
              {"count", count},
              {"lastMissed", toStd(formatMoment(lastMissed))},
              {"cleanRuns", cleanRuns},
              {"typedInstead", instead}};
}

MistakeEntry MistakeEntry::fromJson(const Json& object) {
  requireObject(object, "a mistake");
  MistakeEntry entry;
  const QString scriptName = requireString(object, "script");
  const std::optional<GameScript> script = gameScriptFromName(scriptName);
  if (!script)
    throw JsonFieldError("unknown script \"" + toStd(scriptName) + "\"");
  entry.script = *script;
  entry.text = requireFilled(object, "text");
  entry.pinyin = requireString(object, "pinyin");
  entry.typed = requireFilled(object, "typed");
  entry.count = requireCount(object, "count", 1);
  entry.lastMissed = requireMoment(object, "lastMissed");
  // The cast loses nothing, since the range check caps the value at 1'000'000'000, which fits a
  // 32-bit int.
  entry.cleanRuns = static_cast<int>(requireCount(object, "cleanRuns", 0));
  for (const Json& text : requireArrayField(object, "typedInstead")) {
    if (!text.is_string())
      throw JsonFieldError("\"typedInstead\" holds a value that is not a string");
    // Of five texts the first three, the latest, are kept; the others are dropped but must still
    // be strings.
    if (entry.typedInstead.size() < kKeptTypedInstead)
      entry.typedInstead.append(toQString(text.get<std::string>()));
  }
  return entry;
}

// Entries equal in count and moment give false both ways, as a sort's comparison must.
bool mistakeComesFirst(const MistakeEntry& a, const MistakeEntry& b) {
  if (a.count != b.count)
    return a.count > b.count;
  return a.lastMissed > b.lastMissed;
}
