#pragma once
// The stored result of one finished practice or game run, as kept in "records.json".
// Records are immutable values; lists of them are cheap to copy (implicit sharing),
// which is what lets the store hand a snapshot to its writer thread.

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <string_view>

#include "models/json_fields.h"
#include "models/practice_mode.h"
#include "models/text_pool.h"

class Clock;

// A record's id. The program makes it from the creation moment, in microseconds since
// the epoch, in decimal, and such an id is held as that number: ten thousand records then
// hold no string each. Any other text a records file gives (an id edited by hand) is kept
// exactly, in the text pool.
class RecordId {
 public:
  // The empty id.
  RecordId() = default;
  explicit RecordId(QStringView text);
  // From the id's UTF-8 bytes as a file holds them; they must be valid UTF-8.
  static RecordId fromUtf8(std::string_view text);
  static RecordId fromNumber(qint64 number);

  QString toString() const;

  // Equal ids have equal texts, and the other way round.
  bool operator==(const RecordId&) const = default;

 private:
  // At least 0: the id is this number in decimal, without leading zeros. Below 0: the
  // negated pool handle of the id's text, which is then any other text.
  qint64 _value = -qint64(TextPool::kEmpty);
};

// A text many records repeat, a lesson's id or title: each distinct one is held once, in
// the text pool, and a record keeps its handle. Reads as the QString it stands for.
class SharedText {
 public:
  // The empty text.
  SharedText() = default;
  SharedText(QStringView text) : _handle(TextPool::intern(text)) {}
  SharedText(const QString& text) : SharedText(QStringView(text)) {}

  const QString& text() const { return TextPool::text(_handle); }
  operator const QString&() const { return text(); }

  bool operator==(const SharedText&) const = default;
  friend bool operator==(const SharedText& shared, const QString& text) {
    return shared.text() == text;
  }

 private:
  TextPool::Handle _handle = TextPool::kEmpty;
};

struct PracticeRecord {
  RecordId id;      // the creation moment in microseconds since the epoch, in decimal
  qint64 date = 0;  // the creation moment, microseconds since the epoch (stored as local time)
  PracticeMode mode = PracticeMode::keyboard;
  SharedText lessonID;
  SharedText lessonTitle;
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
