#include "store/lesson_progress.h"

#include <QTime>

#include <algorithm>
#include <cmath>

#include "models/moment.h"

namespace {

constexpr qint64 kMicrosPerSecond = 1'000'000;
// No run lasts longer; a hand-edited record that claims to is cut there instead of
// being spread over years of days.
constexpr double kLongestRunSeconds = 2 * 24 * 3600;

bool hasLessons(PracticeMode mode) {
  return mode != PracticeMode::free && mode != PracticeMode::game;
}

}  // namespace

MasteryTarget masteryTarget(PracticeMode mode) {
  // Speeds in characters per minute, as the records count them. The targets ask for
  // steady, accurate typing at a pace the next stage of the course builds on, not for
  // a fast typist's speed:
  // - keyboard lessons drill single keys and short groups: one key a second, found by
  //   feel with the eyes on the screen, shows the key's place is learnt;
  // - words: 100 a minute is about 20 words, where touch typing overtakes looking for
  //   the keys;
  // - articles add capitals, punctuation and long lines; coming later in the course,
  //   they ask for a little more, about 24 words a minute;
  // - Chinese counts characters, each typed as two to six letters of full pinyin
  //   (about three and a half on average): 30 characters a minute is roughly 105 keys,
  //   the pace of the words target.
  switch (mode) {
    case PracticeMode::keyboard:
      return {.speed = 60};
    case PracticeMode::words:
      return {.speed = 100};
    case PracticeMode::articles:
    case PracticeMode::free:
      return {.speed = 120};
    case PracticeMode::chinese:
      return {.speed = 30};
    case PracticeMode::game:
      break;
  }
  return {.speed = 0};
}

bool reachesTarget(const PracticeRecord& record) {
  if (!hasLessons(record.mode))
    return false;
  const MasteryTarget target = masteryTarget(record.mode);
  return record.accuracy >= target.accuracy && record.speed >= target.speed;
}

QString lessonMarkText(LessonMark mark) {
  switch (mark) {
    case LessonMark::practised:
      return QStringLiteral("已练习");
    case LessonMark::mastered:
      return QStringLiteral("已掌握");
    case LessonMark::none:
      break;
  }
  return {};
}

LessonProgress::LessonProgress(const RecordList& newestFirst) {
  _lessons.reserve(256);
  for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it) add(*it);
}

void LessonProgress::add(const PracticeRecord& record) {
  addTime(record);
  if (record.mode == PracticeMode::game)
    return;
  LessonFigures& figures = _lessons[record.lessonID.text()];
  if (figures.runs == 0) {
    figures.bestSpeed = record.speed;
    figures.bestAccuracy = record.accuracy;
  } else {
    figures.bestSpeed = std::max(figures.bestSpeed, record.speed);
    figures.bestAccuracy = std::max(figures.bestAccuracy, record.accuracy);
  }
  ++figures.runs;
  figures.mastered = figures.mastered || reachesTarget(record);
  if (hasLessons(record.mode)) {
    _lastMode = record.mode;
    _lastLessonID = record.lessonID.text();
  }
}

void LessonProgress::addTime(const PracticeRecord& record) {
  qint64 end = record.date;
  const double seconds = std::clamp(record.duration, 0.0, kLongestRunSeconds);
  const qint64 start = end - std::llround(seconds * kMicrosPerSecond);
  // Usually one step; a run across midnight takes two.
  while (end > start) {
    if (end <= _dayStart || end > _dayEnd) {
      // `end` is an exclusive bound: a run ending at 00:00 sharp belongs to the day before.
      _day = localDate(end - 1);
      _dayStart = localMoment(_day, QTime(0, 0));
      _dayEnd = localMoment(_day.addDays(1), QTime(0, 0));
      // A zone whose clocks jump at midnight has no 00:00 on some days; the whole run
      // then counts toward the day it ended on.
      if (_dayStart >= end || _dayEnd < end) {
        _secondsByDay[_day.toJulianDay()] += double(end - start) / kMicrosPerSecond;
        _dayStart = _dayEnd = 0;
        return;
      }
    }
    const qint64 from = std::max(start, _dayStart);
    _secondsByDay[_day.toJulianDay()] += double(end - from) / kMicrosPerSecond;
    end = from;
  }
}

const LessonFigures* LessonProgress::find(const QString& lessonID) const {
  const auto found = _lessons.constFind(lessonID);
  return found == _lessons.cend() ? nullptr : &*found;
}

LessonMark LessonProgress::mark(const QString& lessonID) const {
  const LessonFigures* figures = find(lessonID);
  return figures ? figures->mark() : LessonMark::none;
}

std::optional<double> LessonProgress::bestSpeed(const QString& lessonID) const {
  const LessonFigures* figures = find(lessonID);
  return figures ? std::optional(figures->bestSpeed) : std::nullopt;
}

int LessonProgress::masteredCount(const QList<LessonPtr>& lessons) const {
  return static_cast<int>(std::count_if(lessons.begin(), lessons.end(), [this](const LessonPtr& l) {
    return mark(l->id) == LessonMark::mastered;
  }));
}

double LessonProgress::secondsOn(const QDate& day) const {
  return _secondsByDay.value(day.toJulianDay(), 0.0);
}

PersonalBest comparePersonalBest(double speed, std::optional<double> previousBest) {
  if (!previousBest)
    return {};
  const qint64 now = std::llround(speed);
  const qint64 before = std::llround(*previousBest);
  const PersonalBest::Outcome outcome = now > before    ? PersonalBest::Outcome::better
                                        : now == before ? PersonalBest::Outcome::equal
                                                        : PersonalBest::Outcome::below;
  return {.outcome = outcome, .previous = previousBest};
}
