#pragma once
// A practice lesson of the catalog: its text as a list of units, one position each,
// and its lines. Lessons are immutable and shared by reference (LessonPtr); the lines
// are computed from the units on first use and then kept.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "models/json_fields.h"
#include "models/practice_mode.h"

// One position of a lesson text.
struct PracticeUnit {
  QString c;                   // what is shown, normally one character
  std::optional<QString> req;  // what must be typed; none means the unit is passed over
  std::optional<QString> py;   // pinyin with tone marks shown above a Chinese character
  bool nl = false;             // the unit is a line break

  static PracticeUnit fromJson(const Json& object);
  Json toJson() const;
  bool operator==(const PracticeUnit&) const = default;
};

// Its texts move by a plain copy of their bytes, so a growing list of units moves them
// without copying each one.
Q_DECLARE_TYPEINFO(PracticeUnit, Q_RELOCATABLE_TYPE);

struct LessonLine {
  int id = 0;                 // position among the lesson's lines, from 0
  QList<PracticeUnit> units;  // the units of the line (no line-break unit)
  int start = 0;              // index in the lesson's units of the line's first unit

  // The shown characters of the line joined without separator.
  QString text() const;
};

class LessonData {
 public:
  LessonData() = default;
  LessonData(QString id, PracticeMode mode, QString title, QString subtitle, qint64 difficulty,
             QString text, QList<PracticeUnit> units);

  // Throws JsonFieldError when a required key is missing or of the wrong type.
  static LessonData fromJson(const Json& object);

  QString id;
  PracticeMode mode = PracticeMode::keyboard;
  QString title;
  QString subtitle;
  qint64 difficulty = 1;
  QString text;
  QList<PracticeUnit> units;

  // Number of units that must be typed.
  int characterCount() const;
  // The text on one line: every "\n" replaced by a space.
  QString preview() const;
  // The lines of the lesson, built once from the units.
  const QList<LessonLine>& lines() const;

  // Splits units into lines: a line-break unit ends the current line (which may be
  // empty) and belongs to none; a last line is kept only when it holds a unit.
  static QList<LessonLine> buildLines(const QList<PracticeUnit>& units);

 private:
  mutable std::optional<QList<LessonLine>> _lines;
};

using LessonPtr = std::shared_ptr<const LessonData>;
