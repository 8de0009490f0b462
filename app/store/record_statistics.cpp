#include "store/record_statistics.h"

#include <QDate>
#include <QSet>
#include <QTime>

#include <algorithm>

#include "models/moment.h"

namespace {

// Finds the local calendar day of moments. Turning a moment into a local date is slow,
// so the bounds of the last day found are kept: records arrive sorted by date, and most
// of them fall into the day found just before.
class DayFinder {
 public:
  QDate dayOf(qint64 micros) {
    if (!inFoundDay(micros)) {
      _day = localDate(micros);
      _start = localMoment(_day, QTime(0, 0));
      _end = localMoment(_day.addDays(1), QTime(0, 0));
      // A zone whose clocks jump at midnight has no 00:00 on some days; such a day is
      // looked up moment by moment instead.
      if (_start > micros || _end <= micros || localDate(_start) != _day ||
          localDate(_end - 1) != _day) {
        _start = _end = 0;
      }
    }
    return _day;
  }

  // True when `micros` falls on the day found last, without a look-up when possible.
  bool onFoundDay(qint64 micros) const {
    return inFoundDay(micros) || (_start == _end && localDate(micros) == _day);
  }

 private:
  bool inFoundDay(qint64 micros) const { return micros >= _start && micros < _end; }

  QDate _day;
  qint64 _start = 0;
  qint64 _end = 0;
};

// The streak over records sorted newest first: only the days of the streak itself are
// looked at.
int sortedStreak(const RecordList& records, const QDate& today) {
  DayFinder days;
  int streak = 0;
  QDate expected = today;  // the next day the streak needs
  for (const PracticeRecord& record : records) {
    const QDate day = days.dayOf(record.date);
    if (day > expected)
      continue;  // later today, or (when the streak has started) on its last day
    if (streak == 0 && day == today.addDays(-1) && expected == today)
      expected = day;  // nothing today: the streak may start yesterday
    if (day != expected)
      break;
    ++streak;
    expected = day.addDays(-1);
  }
  return streak;
}

bool isGame(const PracticeRecord& record) {
  return record.mode == PracticeMode::game;
}

}  // namespace

namespace recordstats {

int todayCount(const RecordList& records, qint64 now) {
  DayFinder today;
  today.dayOf(now);
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [&](const auto& r) { return today.onFoundDay(r.date); }));
}

double todayDuration(const RecordList& records, qint64 now) {
  DayFinder today;
  today.dayOf(now);
  double sum = 0;
  for (const PracticeRecord& record : records) {
    if (today.onFoundDay(record.date))
      sum += record.duration;
  }
  return sum;
}

double totalDuration(const RecordList& records) {
  double sum = 0;
  for (const PracticeRecord& record : records) sum += record.duration;
  return sum;
}

double averageAccuracy(const RecordList& records) {
  if (records.isEmpty())
    return 0;
  double sum = 0;
  for (const PracticeRecord& record : records) sum += record.accuracy;
  return sum / records.size();
}

double bestSpeed(const RecordList& records) {
  double best = 0;
  for (const PracticeRecord& record : records) {
    if (!isGame(record))
      best = std::max(best, record.speed);
  }
  return best;
}

int currentStreak(const RecordList& records, qint64 now) {
  const bool newestFirst = std::is_sorted(
      records.begin(), records.end(), [](const auto& a, const auto& b) { return a.date > b.date; });
  if (newestFirst)
    return sortedStreak(records, localDate(now));
  // A record added after the clock was turned back sits out of order; then every day
  // counts as a set.
  DayFinder days;
  QSet<qint64> active;
  for (const PracticeRecord& record : records) active.insert(days.dayOf(record.date).toJulianDay());
  if (active.isEmpty())
    return 0;
  qint64 day = localDate(now).toJulianDay();
  if (!active.contains(day))
    --day;
  int streak = 0;
  while (active.contains(day)) {
    ++streak;
    --day;
  }
  return streak;
}

std::optional<double> bestSpeedFor(const RecordList& records, const QString& lessonID) {
  std::optional<double> best;
  for (const PracticeRecord& record : records) {
    if (!isGame(record) && record.lessonID == lessonID)
      best = std::max(best.value_or(record.speed), record.speed);
  }
  return best;
}

QHash<QString, double> bestSpeedsByLesson(const RecordList& records) {
  QHash<QString, double> best;
  for (const PracticeRecord& record : records) {
    if (isGame(record)) {
      continue;
    }
    auto found = best.find(record.lessonID);
    if (found == best.end()) {
      best.insert(record.lessonID, record.speed);
    } else {
      *found = std::max(*found, record.speed);
    }
  }
  return best;
}

double averageSpeedFor(const RecordList& records, PracticeMode mode) {
  double sum = 0;
  qsizetype count = 0;
  for (const PracticeRecord& record : records) {
    if (record.mode == mode) {
      sum += record.speed;
      ++count;
    }
  }
  return count == 0 ? 0 : sum / count;
}

qint64 bestGameScoreFor(const RecordList& records, const QString& recordID) {
  std::optional<qint64> best;
  for (const PracticeRecord& record : records) {
    if (isGame(record) && record.lessonID == recordID) {
      const qint64 score = record.score.value_or(0);
      best = std::max(best.value_or(score), score);
    }
  }
  return best.value_or(0);
}

}  // namespace recordstats
