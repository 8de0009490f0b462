/*
 * Builds the game's levels and textbooks from a JSON object, stopping with a JsonFieldError at the
 * first violation. Levels are decoded first and indexed by id, because each textbook then resolves
 * its level ids to those same shared objects. The textbooks are sorted as one list before they are
 * divided by script, which leaves both resulting lists in order.
 */
#include "data/game_content.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

using namespace jsonfields;

namespace {

// Decodes each element of `array` with `decode`, naming the failing element in the
// error so that a content author can find it.
template <typename Decode>
void forEachElement(const Json& array, const char* what, Decode&& decode) {
  std::size_t index = 0;
  for (const Json& element : array) {
    try {
      decode(element);
    } catch (const JsonFieldError& error) {
      // The index counts from zero, so a failure in the third textbook with the id "a" begins
      // with: textbooks[2] "a". The id is added only when it is a string, since the element may
      // have failed for lacking one.
      std::string where = std::string(what) + "[" + std::to_string(index) + "]";
      if (element.is_object()) {
        const auto id = element.find("id");
        if (id != element.end() && id->is_string())
          where += " \"" + id->get_ref<const std::string&>() + "\"";
      }
      throw JsonFieldError(where + ": " + error.what());
    }
    ++index;
  }
}

// The clamp comes before the cast because converting a double outside the range of int is
// undefined. A fraction is cut off towards zero: 1.9 becomes 1.
int clampToInt(double value) {
  return static_cast<int>(std::clamp(value, double(std::numeric_limits<int>::min()),
                                     double(std::numeric_limits<int>::max())));
}

int clampToInt(qint64 value) {
  return static_cast<int>(
      std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

GameScript requireScript(const Json& object) {
  const QString scriptName = requireString(object, "script");
  const std::optional<GameScript> script = gameScriptFromName(scriptName);
  if (!script)
    throw JsonFieldError("unknown game script \"" + toStd(scriptName) + "\"");
  return *script;
}

GameTextbook decodeTextbook(const Json& object, const QHash<QString, GameLevelPtr>& levelsByID) {
  requireObject(object, "textbook");
  GameTextbook textbook;
  textbook.id = requireString(object, "id");
  textbook.title = requireString(object, "title");
  // Read only for the check: a textbook without this string is rejected, but the value is not
  // kept.
  requireString(object, "shortTitle");
  textbook.grade = clampToInt(requireInt(object, "grade"));
  textbook.script = requireScript(object);
  for (const Json& levelID : requireArrayField(object, "levelIDs")) {
    if (!levelID.is_string())
      throw JsonFieldError("\"levelIDs\" holds a value that is not a string");
    // Ids that name no level are dropped: a textbook may list levels not shipped yet.
    const auto level = levelsByID.constFind(toQString(levelID.get_ref<const std::string&>()));
    if (level != levelsByID.constEnd())
      textbook.levels.append(*level);
  }
  // A numeric term wins over everything else, even for grade 0. Otherwise the ending of the title
  // decides, so grade 3 with a title ending in 上册 gets term 1.
  const auto term = object.find("term");
  if (term != object.end() && term->is_number()) {
    textbook.term = clampToInt(term->get<double>());
  } else if (textbook.grade == 0) {
    textbook.term = 0;
  } else if (textbook.title.endsWith(QStringLiteral("上册"))) {
    textbook.term = 1;
  } else if (textbook.title.endsWith(QStringLiteral("下册"))) {
    textbook.term = 2;
  } else {
    textbook.term = 0;
  }
  return textbook;
}

// Grade, then term, then title; textbooks without a grade come last.
bool textbookBefore(const GameTextbookPtr& a, const GameTextbookPtr& b) {
  // 99 replaces grade 0 for the comparison only; the textbook keeps its 0.
  const int gradeA = a->grade == 0 ? 99 : a->grade;
  const int gradeB = b->grade == 0 ? 99 : b->grade;
  if (gradeA != gradeB)
    return gradeA < gradeB;
  if (a->term != b->term)
    return a->term < b->term;
  return a->title < b->title;
}

}  // namespace

GameContent decodeGameContent(const Json& root) {
  requireObject(root, "game content");
  GameContent content;
  QHash<QString, GameLevelPtr> levelsByID;
  forEachElement(requireArrayField(root, "levels"), "levels", [&](const Json& element) {
    auto level = std::make_shared<const GameLevel>(GameLevel::fromJson(element));
    // The index needs the level before it is moved into the list below. When two levels share an
    // id, the later one replaces the earlier in the index, while content.levels keeps both.
    levelsByID.insert(level->id, level);
    content.levels.append(std::move(level));
  });
  QList<GameTextbookPtr> textbooks;
  forEachElement(requireArrayField(root, "textbooks"), "textbooks", [&](const Json& element) {
    textbooks.append(std::make_shared<const GameTextbook>(decodeTextbook(element, levelsByID)));
  });
  // Stable, so textbooks equal in grade, term and title stay in file order.
  std::stable_sort(textbooks.begin(), textbooks.end(), textbookBefore);
  // The pointers are moved out, so `textbooks` must not be read after this loop.
  for (GameTextbookPtr& textbook : textbooks) {
    (textbook->script == GameScript::chinese ? content.chineseTextbooks : content.englishTextbooks)
        .append(std::move(textbook));
  }
  // The game screen opens on the first level of the first English textbook; content
  // without one cannot start a game, so it is rejected here rather than later.
  if (content.englishTextbooks.isEmpty() || content.englishTextbooks.first()->levels.isEmpty())
    throw JsonFieldError("no English textbook with a level");
  // An empty list of Chinese textbooks is accepted.
  return content;
}
