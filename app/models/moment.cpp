#include "models/moment.h"

#include <QDateTime>

namespace {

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

}  // namespace

qint64 localMoment(const QDate& date, const QTime& time, int extraMicros) {
  const QDateTime dt(date, time);
  return dt.toMSecsSinceEpoch() * 1000 + extraMicros;
}

QDate localDate(qint64 micros) {
  return QDateTime::fromMSecsSinceEpoch(floorDiv(micros, 1000)).date();
}

QString formatMoment(qint64 micros) {
  const qint64 ms = floorDiv(micros, 1000);
  const int extra = static_cast<int>(micros - ms * 1000);
  const QDateTime dt = QDateTime::fromMSecsSinceEpoch(ms);
  QString text = dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  if (extra != 0)
    text += QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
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
