/*
 * Turns a finished run or a JSON object into a PracticeRecord and writes one back as JSON. An id
 * takes one of two forms inside a single integer: canonicalNumber() decides whether a text is held
 * as its number or as a negated pool handle, and toString() tells them apart by the sign. make()
 * derives speed and accuracy from raw counts, while fromJson() takes the stored figures as they
 * are and throws on an unknown mode.
 */
#include "models/record.h"

#include <algorithm>

#include "models/moment.h"
#include "services/clock.h"

using namespace jsonfields;

namespace {

// Decimal digits without a sign or leading zeros that fit in 64 bits: the form the
// program writes. Anything else stays a text, so that an id reads back as it was given.
template <typename Char>
std::optional<qint64> canonicalNumber(const Char* digits, qsizetype length) {
  // Eighteen digits stay below the 64-bit maximum of about 9.22 × 10^18, so the loop cannot
  // overflow; a longer text goes to the pool.
  constexpr qsizetype kMostDigits = 18;
  // "0" is a number, but "007" is not: it would read back as "7".
  if (length == 0 || length > kMostDigits || (digits[0] == '0' && length > 1))
    return std::nullopt;
  qint64 number = 0;
  for (qsizetype i = 0; i < length; ++i) {
    if (digits[i] < '0' || digits[i] > '9')
      return std::nullopt;
    number = number * 10 + (digits[i] - '0');
  }
  return number;
}

}  // namespace

// Pool handles start at 1, so a negated one is below 0 and cannot meet a number; the empty text
// becomes -1, the value of a default id.
RecordId::RecordId(QStringView text) {
  if (const std::optional<qint64> number = canonicalNumber(text.utf16(), text.size()))
    _value = *number;
  else
    _value = -qint64(TextPool::intern(text));
}

RecordId RecordId::fromUtf8(std::string_view text) {
  const auto size = static_cast<qsizetype>(text.size());
  // The digits are tested on the raw bytes, so a numeric id needs no QString.
  if (const std::optional<qint64> number = canonicalNumber(text.data(), size))
    return fromNumber(*number);
  return RecordId(QString::fromUtf8(text.data(), size));
}

RecordId RecordId::fromNumber(qint64 number) {
  // A negative value would be taken for a handle, so -5 is held as the text "-5".
  if (number < 0)
    return RecordId(QString::number(number));
  RecordId id;
  id._value = number;
  return id;
}

QString RecordId::toString() const {
  if (_value >= 0)
    return QString::number(_value);
  return TextPool::text(static_cast<TextPool::Handle>(-_value));
}

PracticeRecord PracticeRecord::make(const Clock& clock, PracticeMode mode, QString lessonID,
                                    QString lessonTitle, double elapsedSeconds, qint64 characters,
                                    qint64 correctKeys, qint64 wrongKeys,
                                    std::optional<qint64> score) {
  PracticeRecord record;
  const qint64 now = clock.nowMicros();
  record.id = RecordId::fromNumber(now);
  record.date = now;
  record.mode = mode;
  record.lessonID = std::move(lessonID);
  record.lessonTitle = std::move(lessonTitle);
  // The lower bound keeps the speed finite: 5 characters in 0.4 seconds count as 1 second, which
  // gives 300 per minute.
  record.duration = std::max(1.0, elapsedSeconds);
  record.characters = characters;
  record.speed = static_cast<double>(characters) / (record.duration / 60.0);
  const qint64 keys = correctKeys + wrongKeys;
  // 45 right and 5 wrong keys give 90.
  record.accuracy = keys == 0 ? 100.0 : static_cast<double>(correctKeys) / keys * 100.0;
  record.errors = wrongKeys;
  record.score = score;
  return record;
}

PracticeRecord PracticeRecord::fromJson(const Json& object) {
  requireObject(object, "record");
  PracticeRecord record;
  record.id = RecordId(requireString(object, "id"));
  record.date = requireMoment(object, "date");
  const QString modeName = requireString(object, "mode");
  const std::optional<PracticeMode> mode = practiceModeFromName(modeName);
  if (!mode)
    throw JsonFieldError("unknown practice mode \"" + toStd(modeName) + "\"");
  record.mode = *mode;
  record.lessonID = requireString(object, "lessonID");
  record.lessonTitle = requireString(object, "lessonTitle");
  record.speed = requireNumber(object, "speed");
  record.accuracy = requireNumber(object, "accuracy");
  record.duration = requireNumber(object, "duration");
  record.characters = requireInt(object, "characters");
  record.errors = requireInt(object, "errors");
  // A missing score and a null one both leave the field empty.
  const auto score = object.find("score");
  if (score != object.end() && !score->is_null())
    record.score = requireInt(object, "score");
  return record;
}

Json PracticeRecord::toJson() const {
  Json json = Json::object();
  json["id"] = toStd(id.toString());
  json["date"] = toStd(formatMoment(date));
  json["mode"] = toStd(name(mode));
  json["lessonID"] = toStd(lessonID);
  json["lessonTitle"] = toStd(lessonTitle);
  json["speed"] = speed;
  json["accuracy"] = accuracy;
  json["duration"] = duration;
  json["characters"] = characters;
  json["errors"] = errors;
  json["score"] = score ? Json(*score) : Json(nullptr);
  return json;
}
