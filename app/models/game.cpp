/*
 * Turns the JSON of the typing games' words and levels into values, and script names into enum
 * members and back. A level reads its own fields in turn and passes each entry of its word array
 * to GameWord::fromJson. The first missing or mistyped field throws JsonFieldError, so a caller
 * gets a complete level or none.
 */
#include "models/game.h"

using namespace jsonfields;

QString name(GameScript script) {
  return script == GameScript::chinese ? QStringLiteral("chinese") : QStringLiteral("english");
}

std::optional<GameScript> gameScriptFromName(QStringView name) {
  if (name == QLatin1String("english"))
    return GameScript::english;
  if (name == QLatin1String("chinese"))
    return GameScript::chinese;
  return std::nullopt;
}

GameWord GameWord::fromJson(const Json& object) {
  requireObject(object, "word");
  return GameWord{requireString(object, "text"), requireString(object, "pinyin"),
                  requireString(object, "displayPinyin"), requireBool(object, "isChinese")};
}

GameLevel GameLevel::fromJson(const Json& object) {
  requireObject(object, "level");
  GameLevel level;
  level.id = requireString(object, "id");
  level.title = requireString(object, "title");
  level.subtitle = requireString(object, "subtitle");
  level.textbookID = requireString(object, "textbookID");
  level.textbookTitle = requireString(object, "textbookTitle");
  const QString scriptName = requireString(object, "script");
  const std::optional<GameScript> script = gameScriptFromName(scriptName);
  // A script name other than the two known ones fails the level, whereas the game kinds and speeds
  // fall back to a default member.
  if (!script)
    throw JsonFieldError("unknown game script \"" + toStd(scriptName) + "\"");
  level.script = *script;
  const Json& words = requireArrayField(object, "words");
  level.words.reserve(static_cast<qsizetype>(words.size()));
  for (const Json& word : words) level.words.append(GameWord::fromJson(word));
  level.speedScale = requireNumber(object, "speedScale");
  level.spawnScale = requireNumber(object, "spawnScale");
  return level;
}
