/*
 * Turns lesson JSON into units and a lesson, and derives counts, a preview and lines from them.
 * LessonData::fromJson reads the mode, then each unit through PracticeUnit::fromJson, whose
 * constructor interns the texts in TextPool and keeps only their handles. lines() runs buildLines
 * on first use and keeps the result, so the units must be final before that call.
 */
#include "models/lesson.h"

using namespace jsonfields;

PracticeUnit::PracticeUnit(QStringView c, const std::optional<QString>& req,
                           const std::optional<QString>& py, bool nl)
    : _c(TextPool::intern(c)), _nl(nl), _req(handleOf(req)), _py(handleOf(py)) {}

PracticeUnit PracticeUnit::fromHandles(TextPool::Handle c, TextPool::Handle req,
                                       TextPool::Handle py, bool nl) {
  // c() looks its handle up without testing for kNone, so kNone is barred here; the upper bound
  // matters because _c has only 31 bits, the last one being taken by _nl.
  Q_ASSERT(c != TextPool::kNone && c <= TextPool::kMaxHandle);
  PracticeUnit unit;
  unit._c = c;
  unit._nl = nl;
  unit._req = req;
  unit._py = py;
  return unit;
}

PracticeUnit PracticeUnit::fromJson(const Json& object) {
  requireObject(object, "unit");
  // One field after the other, so that the first bad field is the one reported.
  const QString c = requireString(object, "c");
  const std::optional<QString> req = optionalString(object, "req");
  const std::optional<QString> py = optionalString(object, "py");
  const bool nl = optionalBool(object, "nl").value_or(false);
  return PracticeUnit(c, req, py, nl);
}

Json PracticeUnit::toJson() const {
  Json json = Json::object();
  json["c"] = toStd(c());
  // Keys are written only when they carry something; a missing "nl" reads back as false in
  // fromJson.
  if (const QString* typed = req())
    json["req"] = toStd(*typed);
  if (const QString* pinyin = py())
    json["py"] = toStd(*pinyin);
  if (nl())
    json["nl"] = true;
  return json;
}

QString LessonLine::text() const {
  QString result;
  for (const PracticeUnit& unit : units) result += unit.c();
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
  // C++ leaves the evaluation order of these arguments open, so with several bad fields any one of
  // them may be the one reported.
  return LessonData(requireString(object, "id"), *mode, requireString(object, "title"),
                    requireString(object, "subtitle"), requireInt(object, "difficulty"),
                    requireString(object, "text"), std::move(units));
}

int LessonData::characterCount() const {
  int count = 0;
  for (const PracticeUnit& unit : units) count += unit.req() != nullptr;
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
    if (!units[i].nl()) {
      current.units.append(units[i]);
      continue;
    }
    current.id = static_cast<int>(lines.size());
    lines.append(std::move(current));
    current = LessonLine{};
    current.start = i + 1;
  }
  // A break as the last unit therefore adds no empty line after it.
  if (!current.units.isEmpty()) {
    current.id = static_cast<int>(lines.size());
    lines.append(std::move(current));
  }
  return lines;
}
