#include "models/record.h"

#include <algorithm>

#include "models/moment.h"
#include "services/clock.h"

using namespace jsonfields;

PracticeRecord PracticeRecord::make(const Clock& clock, PracticeMode mode, QString lessonID,
                                    QString lessonTitle, double elapsedSeconds, qint64 characters,
                                    qint64 correctKeys, qint64 wrongKeys,
                                    std::optional<qint64> score) {
  PracticeRecord record;
  const qint64 now = clock.nowMicros();
  record.id = QString::number(now);
  record.date = now;
  record.mode = mode;
  record.lessonID = std::move(lessonID);
  record.lessonTitle = std::move(lessonTitle);
  record.duration = std::max(1.0, elapsedSeconds);
  record.characters = characters;
  record.speed = static_cast<double>(characters) / (record.duration / 60.0);
  const qint64 keys = correctKeys + wrongKeys;
  record.accuracy = keys == 0 ? 100.0 : static_cast<double>(correctKeys) / keys * 100.0;
  record.errors = wrongKeys;
  record.score = score;
  return record;
}

PracticeRecord PracticeRecord::fromJson(const Json& object) {
  requireObject(object, "record");
  PracticeRecord record;
  record.id = requireString(object, "id");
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
  const auto score = object.find("score");
  if (score != object.end() && !score->is_null())
    record.score = requireInt(object, "score");
  return record;
}

Json PracticeRecord::toJson() const {
  Json json = Json::object();
  json["id"] = toStd(id);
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
