#pragma once
// The statistics of the practice records: today's count and time, total time, best and
// average speed, average accuracy, the day streak and the best game score. Each is one
// pass over the records, computed on every call; days are local calendar days of the
// moment `now`. Game records count towards everything but the speeds of practice.

#include <QHash>
#include <QString>

#include <optional>

#include "models/practice_mode.h"
#include "models/record.h"

namespace recordstats {

// Records made on the calendar day of `now`.
int todayCount(const RecordList& records, qint64 now);
// Seconds practised on the calendar day of `now`.
double todayDuration(const RecordList& records, qint64 now);
double totalDuration(const RecordList& records);
// Mean accuracy in percent; 0 without records.
double averageAccuracy(const RecordList& records);
// Largest speed of the practice (non-game) records; 0 without any.
double bestSpeed(const RecordList& records);
// Consecutive days with records, counted back from today, or from yesterday when
// today has none yet; 0 when neither day has a record.
int currentStreak(const RecordList& records, qint64 now);
// Largest speed of the practice records of this lesson; nothing when there is none.
std::optional<double> bestSpeedFor(const RecordList& records, const QString& lessonID);
// bestSpeedFor of every lesson that has a practice record, in one pass (for screens
// that show the best speed on hundreds of cards).
QHash<QString, double> bestSpeedsByLesson(const RecordList& records);
// Mean speed of the records of this mode; 0 without any.
double averageSpeedFor(const RecordList& records, PracticeMode mode);
// Largest score of the game records of this level record id (a missing score counts
// as 0); 0 without any.
qint64 bestGameScoreFor(const RecordList& records, const QString& recordID);

}  // namespace recordstats
