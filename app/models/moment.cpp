#include "models/moment.h"

#include <QDateTime>

#include <array>
#include <chrono>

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

// One local calendar day whose clocks run without a jump: every moment in [startMs,
// endMs) is startMs plus the time of day.
struct LocalDay {
  QDate date;
  qint64 startMs = 0;
  qint64 endMs = 0;
  qint64 checkedAtMs = 0;  // steady clock; an entry older than kDayLifetimeMs is stale
};

// Local time through the C library looks at the zone file on every call, and a store
// file holds thousands of moments of the same days; the days found last answer most of
// them without it. Entries are looked up again after a second, so that a time zone
// changed while the program runs is followed. One set per thread: the store's writer
// formats moments too.
class LocalDays {
 public:
  // The day of `date`, or null when its clocks jump (daylight saving) or it is out of
  // range: those moments take the slow way.
  const LocalDay* day(const QDate& date) {
    if (!date.isValid())
      return nullptr;
    LocalDay& slot = _slots[slotOf(date)];
    if (slot.date == date && fresh(slot))
      return slot.endMs != slot.startMs ? &slot : nullptr;
    slot.date = date;
    slot.checkedAtMs = nowMs();
    slot.startMs = slot.endMs = 0;
    const qint64 start = QDateTime(date, QTime(0, 0)).toMSecsSinceEpoch();
    const qint64 end = QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    if (end - start != kDayMs)
      return nullptr;
    slot.startMs = start;
    slot.endMs = end;
    return &slot;
  }

  // The day holding the moment, when one of the kept days does.
  const LocalDay* dayHolding(qint64 ms) {
    // Local days are at most a day away from the day in UTC.
    const QDate utcDay = QDate::fromJulianDay(floorDiv(ms, kDayMs) + kUnixEpochJulianDay);
    for (int shift : {0, -1, 1}) {
      const LocalDay& slot = _slots[slotOf(utcDay.addDays(shift))];
      if (slot.startMs <= ms && ms < slot.endMs && fresh(slot))
        return &slot;
    }
    return nullptr;
  }

 private:
  static qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  static std::size_t slotOf(const QDate& date) {
    return static_cast<std::size_t>(date.toJulianDay()) % kSlots;
  }
  static bool fresh(const LocalDay& slot) { return nowMs() - slot.checkedAtMs < kDayLifetimeMs; }

  static constexpr std::size_t kSlots = 16;
  static constexpr qint64 kDayLifetimeMs = 1000;
  std::array<LocalDay, kSlots> _slots{};
};

LocalDays& localDays() {
  thread_local LocalDays days;
  return days;
}

// The day holding the moment, found or computed.
const LocalDay* localDayOf(qint64 ms) {
  if (const LocalDay* day = localDays().dayHolding(ms))
    return day;
  const LocalDay* day = localDays().day(QDateTime::fromMSecsSinceEpoch(ms).date());
  return day && day->startMs <= ms && ms < day->endMs ? day : nullptr;
}

void appendDigits(QString& text, int value, int count) {
  for (int divisor = count == 4 ? 1000 : count == 3 ? 100 : 10; divisor > 0; divisor /= 10)
    text.append(QLatin1Char(char('0' + value / divisor % 10)));
}

}  // namespace

qint64 localMoment(const QDate& date, const QTime& time, int extraMicros) {
  if (const LocalDay* day = localDays().day(date); day && time.isValid())
    return (day->startMs + time.msecsSinceStartOfDay()) * 1000 + extraMicros;
  const QDateTime dt(date, time);
  return dt.toMSecsSinceEpoch() * 1000 + extraMicros;
}

QDate localDate(qint64 micros) {
  const qint64 ms = floorDiv(micros, 1000);
  if (const LocalDay* day = localDayOf(ms))
    return day->date;
  return QDateTime::fromMSecsSinceEpoch(ms).date();
}

QString formatMoment(qint64 micros) {
  const qint64 ms = floorDiv(micros, 1000);
  const int extra = static_cast<int>(micros - ms * 1000);
  QString text;
  const LocalDay* day = localDayOf(ms);
  if (day && day->date.year() >= 1 && day->date.year() <= 9999) {
    const int ofDay = static_cast<int>(ms - day->startMs);
    text.reserve(26);
    appendDigits(text, day->date.year(), 4);
    text.append(QLatin1Char('-'));
    appendDigits(text, day->date.month(), 2);
    text.append(QLatin1Char('-'));
    appendDigits(text, day->date.day(), 2);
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
