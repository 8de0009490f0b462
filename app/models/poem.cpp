/*
 * Reads a poem from JSON and derives its display texts, search text and lesson from the stored
 * fields. Units go through PracticeUnit::fromJson, so one bad unit fails the whole poem. asLesson
 * hands the fields to a LessonData, which works out its own lines from the units.
 */
#include "models/poem.h"

using namespace jsonfields;

PoemData PoemData::fromJson(const Json& object) {
  requireObject(object, "poem");
  PoemData poem;
  poem.id = requireString(object, "id");
  poem.lessonID = requireString(object, "lessonID");
  poem.title = requireString(object, "title");
  poem.author = requireString(object, "author");
  poem.dynasty = requireString(object, "dynasty");
  poem.form = requireString(object, "form");
  poem.difficulty = requireInt(object, "difficulty");
  for (const Json& line : requireArrayField(object, "lines")) {
    // get_ref needs the stored type to match exactly, so the type is checked first.
    if (!line.is_string())
      throw JsonFieldError("\"lines\" holds a value that is not a string");
    poem.lines.append(toQString(line.get_ref<const std::string&>()));
  }
  poem.text = requireString(object, "text");
  const Json& units = requireArrayField(object, "units");
  poem.units.reserve(static_cast<qsizetype>(units.size()));
  for (const Json& unit : units) poem.units.append(PracticeUnit::fromJson(unit));
  return poem;
}

int PoemData::characterCount() const {
  int count = 0;
  for (const PracticeUnit& unit : units) count += unit.req() != nullptr;
  return count;
}

QString PoemData::meta() const {
  return dynasty + QStringLiteral(" · ") + author;
}

QString PoemData::preview() const {
  return lines.isEmpty() ? QString() : lines.first();
}

// Verse lines are joined without a gap, so a search can match across a line end.
QString PoemData::searchText() const {
  return QStringList{title, author, dynasty, form}.join(QLatin1Char(' ')) + QLatin1Char(' ') +
         lines.join(QString());
}

// Each call builds a separate lesson, whose line cache starts empty.
LessonPtr PoemData::asLesson() const {
  return std::make_shared<const LessonData>(lessonID, PracticeMode::chinese, title, meta(),
                                            difficulty, text, units);
}
