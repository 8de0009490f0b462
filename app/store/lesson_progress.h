#pragma once
// Where the learner stands, read from the practice records: per lesson whether it has
// been practised and mastered and its best figures, the mode and lesson practised last,
// and how many seconds of practice (games included) each local calendar day holds. It is
// built in one pass over the records and then kept current one new record at a time, so
// that screens showing hundreds of lesson cards, and the home screen after every store
// change, read it without going over a long history again. Game records count toward
// the time of the day only. A plain value, used on the UI thread.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/lesson.h"
#include "models/practice_mode.h"
#include "models/record.h"

// What a run of a lesson must reach for the lesson to count as mastered.
struct MasteryTarget {
  double speed = 0;      // characters per minute, at least
  double accuracy = 95;  // percent, at least
};

// The target of the lessons of `mode`.
MasteryTarget masteryTarget(PracticeMode mode);
// Whether this practice run reaches its mode's target (never for a game run).
bool reachesTarget(const PracticeRecord& record);

enum class LessonMark { none, practised, mastered };

// "已练习", "已掌握"; empty for none.
QString lessonMarkText(LessonMark mark);

// What the records hold for one lesson.
struct LessonFigures {
  qint64 runs = 0;
  double bestSpeed = 0;
  double bestAccuracy = 0;
  bool mastered = false;

  LessonMark mark() const { return mastered ? LessonMark::mastered : LessonMark::practised; }
};

class LessonProgress {
 public:
  LessonProgress() = default;
  // From records held newest first, as the store holds them.
  explicit LessonProgress(const RecordList& newestFirst);

  // Takes in a run newer than every run taken so far.
  void add(const PracticeRecord& record);

  // The figures of a lesson, or null when it has no practice run.
  const LessonFigures* find(const QString& lessonID) const;
  LessonMark mark(const QString& lessonID) const;
  std::optional<double> bestSpeed(const QString& lessonID) const;
  // How many of `lessons` are mastered.
  int masteredCount(const QList<LessonPtr>& lessons) const;

  // The mode and the lesson of the newest run of a mode with lessons to choose from
  // (keyboard, words, articles, chinese); none before the first such run.
  std::optional<PracticeMode> lastMode() const { return _lastMode; }
  const QString& lastLessonID() const { return _lastLessonID; }

  // Seconds of practice and games that fell on the local calendar day `day`. A run is
  // recorded when it ends; one that began before midnight counts only with the part
  // after midnight toward the new day, and with the rest toward the day before.
  double secondsOn(const QDate& day) const;

 private:
  void addTime(const PracticeRecord& record);

  QHash<QString, LessonFigures> _lessons;
  QHash<qint64, double> _secondsByDay;  // by Julian day
  std::optional<PracticeMode> _lastMode;
  QString _lastLessonID;
  // The bounds of the local day found last: records come in date order, and most of
  // them fall on the day of the one before, which saves the slow local-time look-up.
  QDate _day;
  qint64 _dayStart = 0;
  qint64 _dayEnd = 0;
};

// How a finished run's speed compares with the learner's best before it on the same
// lesson. Speeds are compared as the whole numbers the learner sees: 60.4 after 60.2
// would read "新纪录 60，此前 60", so it counts as equal.
struct PersonalBest {
  enum class Outcome { first, below, equal, better };
  Outcome outcome = Outcome::first;
  std::optional<double> previous;  // the best before this run; none for a first run

  bool isNewRecord() const { return outcome == Outcome::better; }
};

PersonalBest comparePersonalBest(double speed, std::optional<double> previousBest);
