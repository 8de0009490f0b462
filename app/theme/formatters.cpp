/*
 * Turns seconds and dates into short interface texts, and a packed number into a colour. Both
 * duration texts start from wholeSeconds, so they round alike: 59.5 s becomes 60 and reads "01:00"
 * or "1 分钟".
 */
#include "theme/formatters.h"

#include <algorithm>
#include <cmath>

namespace {

// About three years: a damaged records file may hold any duration, and the sum of
// such durations may be infinite.
constexpr double kLongestSeconds = 99'999'999;

qint64 wholeSeconds(double seconds) {
  if (!(seconds > 0)) {  // also NaN
    return 0;
  }
  // The cap comes before the rounding, because llround has no usable result for an infinite or
  // huge value.
  return static_cast<qint64>(std::llround(std::min(seconds, kLongestSeconds)));
}

QString twoDigits(qint64 value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString formatClock(double seconds) {
  const qint64 s = wholeSeconds(seconds);
  return twoDigits(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

QString formatDurationShort(double seconds) {
  const qint64 s = wholeSeconds(seconds);
  if (s < 60) {
    return QString::number(s) + QStringLiteral(" 秒");
  }
  const qint64 m = s / 60;
  if (m < 60) {
    return QString::number(m) + QStringLiteral(" 分钟");
  }
  // Whole minutes are divided, so 5459 s counts as 90 minutes and gives "1.5 小时".
  return QString::number(static_cast<double>(m) / 60.0, 'f', 1) + QStringLiteral(" 小时");
}

QString formatRecordDate(const QDateTime& moment) {
  const QDateTime local = moment.toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return QStringLiteral("%1月%2日 %3:%4")
      .arg(date.month())
      .arg(date.day())
      .arg(twoDigits(time.hour()), twoDigits(time.minute()));
}

QColor hexColor(quint32 rgb) {
  return QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
