#include "models/lesson.h"

using namespace jsonfields;

PracticeUnit PracticeUnit::fromJson(const Json& object) {
  requireObject(object, "unit");
  PracticeUnit unit;
  unit.c = requireString(object, "c");
  unit.req = optionalString(object, "req");
  unit.py = optionalString(object, "py");
  unit.nl = optionalBool(object, "nl").value_or(false);
  return unit;
}

Json PracticeUnit::toJson() const {
  Json json = Json::object();
  json["c"] = toStd(c);
  if (req)
    json["req"] = toStd(*req);
  if (py)
    json["py"] = toStd(*py);
  if (nl)
    json["nl"] = true;
  return json;
}

QString LessonLine::text() const {
  QString result;
  for (const PracticeUnit& unit : units) result += unit.c;
  return result;
}

LessonData::LessonData(QString id, PracticeMode mode, QString title, QString subtitle,
                       qint64 difficulty, QString text, QList<PracticeUnit> units)
    : id(std::move(id)),
      mode(mode),
      title(std::move(title)),
      subtitle(std::move(subtitle)),
      difficulty(difficulty),
      text(std::move(text)),
      units(std::move(units)) {}

LessonData LessonData::fromJson(const Json& object) {
  requireObject(object, "lesson");
  const QString modeName = requireString(object, "mode");
  const std::optional<PracticeMode> mode = practiceModeFromName(modeName);
  if (!mode)
    throw JsonFieldError("unknown practice mode \"" + toStd(modeName) + "\"");
  QList<PracticeUnit> units;
  const Json& unitArray = requireArrayField(object, "units");
  units.reserve(static_cast<qsizetype>(unitArray.size()));
  for (const Json& unit : unitArray) units.append(PracticeUnit::fromJson(unit));
  return LessonData(requireString(object, "id"), *mode, requireString(object, "title"),
                    requireString(object, "subtitle"), requireInt(object, "difficulty"),
                    requireString(object, "text"), std::move(units));
}

int LessonData::characterCount() const {
  int count = 0;
  for (const PracticeUnit& unit : units) count += unit.req.has_value();
  return count;
}

QString LessonData::preview() const {
  QString result = text;
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}

const QList<LessonLine>& LessonData::lines() const {
  if (!_lines)
    _lines = buildLines(units);
  return *_lines;
}

QList<LessonLine> LessonData::buildLines(const QList<PracticeUnit>& units) {
  QList<LessonLine> lines;
  LessonLine current;
  for (int i = 0; i < units.size(); ++i) {
    if (!units[i].nl) {
      current.units.append(units[i]);
      continue;
    }
    current.id = static_cast<int>(lines.size());
    lines.append(std::move(current));
    current = LessonLine{};
    current.start = i + 1;
  }
  if (!current.units.isEmpty()) {
    current.id = static_cast<int>(lines.size());
    lines.append(std::move(current));
  }
  return lines;
}
