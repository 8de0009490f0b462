#include "models/moment.h"

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

constexpr qint64 kDayMs = 86'400'000;
constexpr qint64 kUnixEpochJulianDay = 2'440'588;

// Floor division that also rounds negative moments (before 1970) down.
qint64 floorDiv(qint64 a, qint64 b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool readDigits(QStringView text, qsizetype& pos, int count, int& out) {
  if (pos + count > text.size())
    return false;
  int value = 0;
  for (int i = 0; i < count; ++i) {
    const QChar c = text[pos + i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return false;
    value = value * 10 + (c.unicode() - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool expect(QStringView text, qsizetype& pos, char c) {
  if (pos >= text.size() || text[pos] != QLatin1Char(c))
    return false;
  ++pos;
  return true;
}

// A stretch of time between two clock changes of the local zone: every moment in it
// is local time minus the same offset.
struct OffsetSpan {
  qint64 fromMs = 0;  // UTC, inclusive
  qint64 toMs = 0;    // UTC, exclusive; equal to fromMs when there is none
  qint64 offsetMs = 0;
  qint64 foundAtMs = 0;  // steady clock; a span older than kSpanLifetimeMs is stale
  const char* zoneVariable = nullptr;  // TZ when it was found; another TZ makes it stale
};

// Local time through the C library looks at the zone file on every call, and a store
// file holds thousands of moments; the stretch between the zone's clock changes around
// the last moment converted answers the others by arithmetic. It is found through the
// zone's transitions and checked against the C library's own answer, and looked up
// again after a second (at once when TZ changes), so a time zone changed while the
// program runs is followed.
// Moments within a day of a clock change always take the exact way. One per thread:
// the store's writer formats moments too.
class LocalOffsets {
 public:
  // The offset (local minus UTC) of the moment, when the span around it knows it.
  std::optional<qint64> offsetAtUtc(qint64 ms) {
    if (!holds(ms))
      return std::nullopt;
    return _span.offsetMs;
  }
  // The offset for a local time given as milliseconds since the epoch read as UTC.
  std::optional<qint64> offsetAtLocal(qint64 localMs) {
    if (!holds(localMs - _span.offsetMs))
      return std::nullopt;
    return _span.offsetMs;
  }
  // Learns the span around `utcMs`, whose offset the C library gave as `offsetMs`.
  void learn(qint64 utcMs, qint64 offsetMs) {
    _span = OffsetSpan{};
    _span.foundAtMs = nowMs();
    _span.zoneVariable = std::getenv("TZ");
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
      return;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(utcMs, zone);
    if (qint64(zone.offsetFromUtc(at)) * 1000 != offsetMs)
      return;
    const QTimeZone::OffsetData previous = zone.previousTransition(at.addMSecs(1));
    const QTimeZone::OffsetData next = zone.nextTransition(at);
    _span.fromMs = previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch()
                                            : std::numeric_limits<qint64>::min() / 2;
    _span.toMs = next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch()
                                      : std::numeric_limits<qint64>::max() / 2;
    _span.offsetMs = offsetMs;
  }

 private:
  static qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  bool holds(qint64 utcMs) const {
    // A day of margin on both sides: no local time near a clock change, where it may
    // be missing or twice, is read by the span.
    return _span.fromMs + kDayMs <= utcMs && utcMs < _span.toMs - kDayMs &&
           nowMs() - _span.foundAtMs < kSpanLifetimeMs &&
           std::getenv("TZ") == _span.zoneVariable;
  }

  static constexpr qint64 kSpanLifetimeMs = 1000;
  OffsetSpan _span;
};

LocalOffsets& localOffsets() {
  thread_local LocalOffsets offsets;
  return offsets;
}

// The local date and time of a moment, as milliseconds since the epoch read as UTC.
qint64 localWallMs(qint64 utcMs) {
  if (const std::optional<qint64> offset = localOffsets().offsetAtUtc(utcMs))
    return utcMs + *offset;
  const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMs);
  const qint64 offsetMs = qint64(local.offsetFromUtc()) * 1000;
  localOffsets().learn(utcMs, offsetMs);
  return utcMs + offsetMs;
}

QDate dateOfWallMs(qint64 wallMs) {
  return QDate::fromJulianDay(floorDiv(wallMs, kDayMs) + kUnixEpochJulianDay);
}

void appendDigits(QString& text, int value, int count) {
  for (int divisor = count == 4 ? 1000 : count == 3 ? 100 : 10; divisor > 0; divisor /= 10)
    text.append(QLatin1Char(char('0' + value / divisor % 10)));
}

}  // namespace

qint64 localMoment(const QDate& date, const QTime& time, int extraMicros) {
  if (date.isValid() && time.isValid()) {
    const qint64 wallMs =
        (date.toJulianDay() - kUnixEpochJulianDay) * kDayMs + time.msecsSinceStartOfDay();
    if (const std::optional<qint64> offset = localOffsets().offsetAtLocal(wallMs))
      return (wallMs - *offset) * 1000 + extraMicros;
  }
  const QDateTime dt(date, time);
  const qint64 utcMs = dt.toMSecsSinceEpoch();
  if (dt.isValid())
    localOffsets().learn(utcMs, qint64(dt.offsetFromUtc()) * 1000);
  return utcMs * 1000 + extraMicros;
}

QDate localDate(qint64 micros) {
  return dateOfWallMs(localWallMs(floorDiv(micros, 1000)));
}

QString formatMoment(qint64 micros) {
  const qint64 ms = floorDiv(micros, 1000);
  const int extra = static_cast<int>(micros - ms * 1000);
  const qint64 wallMs = localWallMs(ms);
  const QDate date = dateOfWallMs(wallMs);
  QString text;
  if (date.year() >= 1 && date.year() <= 9999) {
    const int ofDay = static_cast<int>(wallMs - floorDiv(wallMs, kDayMs) * kDayMs);
    text.reserve(26);
    appendDigits(text, date.year(), 4);
    text.append(QLatin1Char('-'));
    appendDigits(text, date.month(), 2);
    text.append(QLatin1Char('-'));
    appendDigits(text, date.day(), 2);
    text.append(QLatin1Char('T'));
    appendDigits(text, ofDay / 3'600'000, 2);
    text.append(QLatin1Char(':'));
    appendDigits(text, ofDay / 60'000 % 60, 2);
    text.append(QLatin1Char(':'));
    appendDigits(text, ofDay / 1000 % 60, 2);
    text.append(QLatin1Char('.'));
    appendDigits(text, ofDay % 1000, 3);
  } else {
    text = QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  }
  if (extra != 0)
    appendDigits(text, extra, 3);
  return text;
}

std::optional<qint64> parseMoment(QStringView text) {
  qsizetype pos = 0;
  int year = 0, month = 0, day = 0;
  if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') ||
      !readDigits(text, pos, 2, month) || !expect(text, pos, '-') ||
      !readDigits(text, pos, 2, day)) {
    return std::nullopt;
  }
  const QDate date(year, month, day);
  if (!date.isValid())
    return std::nullopt;

  int hour = 0, minute = 0, second = 0;
  qint64 fractionMicros = 0;
  if (pos < text.size()) {
    if (text[pos] != QLatin1Char('T') && text[pos] != QLatin1Char(' '))
      return std::nullopt;
    ++pos;
    if (!readDigits(text, pos, 2, hour) || !expect(text, pos, ':') ||
        !readDigits(text, pos, 2, minute)) {
      return std::nullopt;
    }
    if (pos < text.size() && text[pos] == QLatin1Char(':')) {
      ++pos;
      if (!readDigits(text, pos, 2, second))
        return std::nullopt;
      if (pos < text.size() && (text[pos] == QLatin1Char('.') || text[pos] == QLatin1Char(','))) {
        ++pos;
        int digits = 0;
        qint64 scale = 100000;
        while (pos < text.size() && text[pos].isDigit() && text[pos].unicode() < 128) {
          if (digits < 6)
            fractionMicros += (text[pos].unicode() - '0') * scale;
          scale /= 10;
          ++digits;
          ++pos;
        }
        if (digits == 0)
          return std::nullopt;
      }
    }
  }
  const QTime time(hour, minute, second);
  if (!time.isValid())
    return std::nullopt;

  std::optional<int> offsetSeconds;
  if (pos < text.size()) {
    const QChar sign = text[pos];
    if (sign == QLatin1Char('Z') || sign == QLatin1Char('z')) {
      offsetSeconds = 0;
      ++pos;
    } else if (sign == QLatin1Char('+') || sign == QLatin1Char('-')) {
      ++pos;
      int oh = 0, om = 0;
      if (!readDigits(text, pos, 2, oh))
        return std::nullopt;
      if (pos < text.size() && text[pos] == QLatin1Char(':'))
        ++pos;
      if (pos < text.size() && !readDigits(text, pos, 2, om))
        return std::nullopt;
      if (oh > 23 || om > 59)
        return std::nullopt;
      offsetSeconds = (oh * 3600 + om * 60) * (sign == QLatin1Char('-') ? -1 : 1);
    } else {
      return std::nullopt;
    }
    if (pos != text.size())
      return std::nullopt;
  }

  if (!offsetSeconds)
    return localMoment(date, time) + fractionMicros;
  const QDateTime utc(date, time, Qt::UTC);
  const qint64 moment =
      (utc.toMSecsSinceEpoch() - qint64(*offsetSeconds) * 1000) * 1000 + fractionMicros;
  // An offset can carry the moment past the years that four digits hold in local time;
  // such a moment would be written back in a form that no longer reads, and one record
  // of it would make the whole file unreadable at the next start.
  const int localYear = localDate(moment).year();
  if (localYear < 1 || localYear > 9999)
    return std::nullopt;
  return moment;
}

qint64 requireMoment(const Json& object, const char* key) {
  const std::optional<qint64> moment = parseMoment(jsonfields::requireString(object, key));
  if (!moment) {
    throw JsonFieldError(std::string("\"") + key + "\" is not an ISO-8601 date and time");
  }
  return *moment;
}
