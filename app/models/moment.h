#pragma once
// Moments of the user's data (record dates, article and entry times) are held as
// microseconds since the Unix epoch and stored as ISO-8601 local date-times without
// an offset: "2026-12-15T09:30:00.250", with three more digits when the microseconds
// are not zero ("2026-12-15T09:30:00.250125").

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// The local ISO-8601 text of a moment.
QString formatMoment(qint64 microsSinceEpoch);
// Reads an ISO-8601 date and time. Without an offset the text is local time; with "Z"
// or "+hh:mm" it is read as that moment. Nothing when the text is not such a date.
std::optional<qint64> parseMoment(QStringView text);
// The local calendar day of a moment.
QDate localDate(qint64 microsSinceEpoch);
// The moment of a local date and time (milliseconds precision plus extra microseconds).
qint64 localMoment(const QDate& date, const QTime& time, int extraMicros = 0);

#include "models/json_fields.h"

// The moment of a required string field; throws JsonFieldError when it is not a date.
qint64 requireMoment(const Json& object, const char* key);
