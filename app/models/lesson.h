#pragma once
// A practice lesson of the catalog: its text as a list of units, one position each,
// and its lines. Lessons are immutable and shared by reference (LessonPtr); the lines
// are computed from the units on first use and then kept.

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <type_traits>

#include "models/json_fields.h"
#include "models/practice_mode.h"
#include "models/text_pool.h"

// One position of a lesson text. Its texts live in the TextPool and the unit holds their
// handles, so a unit is a small value that copies and compares as a few integers; two
// units with the same texts and flag are equal.
class PracticeUnit {
 public:
  PracticeUnit() = default;
  // `req` none: the unit is passed over; `py` none: no pinyin is shown.
  PracticeUnit(QStringView c, const std::optional<QString>& req, const std::optional<QString>& py,
               bool nl);
  // From texts already in the pool; kNone for `req` or `py` means none.
  static PracticeUnit fromHandles(TextPool::Handle c, TextPool::Handle req, TextPool::Handle py,
                                  bool nl);

  static PracticeUnit fromJson(const Json& object);
  Json toJson() const;

  // What is shown, normally one character.
  const QString& c() const { return TextPool::text(_c); }
  // What must be typed; null when the unit is passed over.
  const QString* req() const { return optionalText(_req); }
  // The pinyin with tone marks shown above a Chinese character; null when none.
  const QString* py() const { return optionalText(_py); }
  // The unit is a line break.
  bool nl() const { return _nl; }

  void setC(QStringView c) { _c = TextPool::intern(c); }
  void setReq(const std::optional<QString>& req) { _req = handleOf(req); }
  void setPy(const std::optional<QString>& py) { _py = handleOf(py); }
  void setNl(bool nl) { _nl = nl; }

  bool operator==(const PracticeUnit&) const = default;

 private:
  static const QString* optionalText(TextPool::Handle handle) {
    return handle == TextPool::kNone ? nullptr : &TextPool::text(handle);
  }
  static TextPool::Handle handleOf(const std::optional<QString>& text) {
    return text ? TextPool::intern(*text) : TextPool::kNone;
  }

  TextPool::Handle _c : 31 = TextPool::kEmpty;
  TextPool::Handle _nl : 1 = 0;
  TextPool::Handle _req = TextPool::kNone;
  TextPool::Handle _py = TextPool::kNone;
};

// Lists of units grow and copy by moving bytes.
static_assert(std::is_trivially_copyable_v<PracticeUnit>);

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
