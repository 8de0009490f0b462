#pragma once
// The stored result of one finished practice or game run, as kept in "records.json".
// Records are immutable values; lists of them are cheap to copy (implicit sharing),
// which is what lets the store hand a snapshot to its writer thread.

#include <QList>
#include <QString>

#include <optional>

#include "models/json_fields.h"
#include "models/practice_mode.h"

class Clock;

struct PracticeRecord {
  QString id;       // the creation moment in microseconds since the epoch, in decimal
  qint64 date = 0;  // the creation moment, microseconds since the epoch (stored as local time)
  PracticeMode mode = PracticeMode::keyboard;
  QString lessonID;
  QString lessonTitle;
  double speed = 0;     // characters per minute
  double accuracy = 0;  // percent of correct keystrokes
  double duration = 1;  // seconds, at least 1
  qint64 characters = 0;
  qint64 errors = 0;
  std::optional<qint64> score;  // game runs only

  // Fills a record by the rules every producer follows: id and date from the clock,
  // duration at least one second, speed per minute over that duration, accuracy 100
  // when no key was pressed.
  static PracticeRecord make(const Clock& clock, PracticeMode mode, QString lessonID,
                             QString lessonTitle, double elapsedSeconds, qint64 characters,
                             qint64 correctKeys, qint64 wrongKeys,
                             std::optional<qint64> score = std::nullopt);

  // Throws JsonFieldError when the object does not hold a valid record.
  static PracticeRecord fromJson(const Json& object);
  // All eleven keys in file order; "score" is null for practice runs.
  Json toJson() const;

  bool operator==(const PracticeRecord&) const = default;
};

// Every member moves by a plain copy of its bytes, so a growing list moves records
// without copying each one.
Q_DECLARE_TYPEINFO(PracticeRecord, Q_RELOCATABLE_TYPE);

using RecordList = QList<PracticeRecord>;
