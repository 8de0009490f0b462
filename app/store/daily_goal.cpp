/*
 * Measures today's practice against the goal and signals the moment it is reached. The watcher
 * remembers the day and seconds of the last store change and compares them with fresh figures at
 * the next one.
 */
#include "store/daily_goal.h"

#include <algorithm>
#include <cmath>

#include "models/moment.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/lesson_progress.h"

double DailyGoalProgress::fraction() const {
  // A goal of zero or less counts as full, which also avoids dividing by zero.
  if (goalMinutes <= 0)
    return 1;
  return std::clamp(seconds / (goalMinutes * 60.0), 0.0, 1.0);
}

int DailyGoalProgress::minutesDone() const {
  // 599 seconds give 9, not 10.
  return static_cast<int>(std::floor(std::max(0.0, seconds) / 60.0));
}

QString DailyGoalProgress::figures() const {
  return QStringLiteral("%1 / %2 分钟").arg(minutesDone()).arg(goalMinutes);
}

QString DailyGoalProgress::accessibleText() const {
  if (reached())
    return QStringLiteral("今日目标 %1 分钟已完成，今天已练 %2 分钟")
        .arg(goalMinutes)
        .arg(minutesDone());
  return QStringLiteral("今日目标 ") + figures();
}

DailyGoalProgress dailyGoalProgress(const LessonProgress& progress, int goalMinutes, qint64 now) {
  return {.seconds = progress.secondsOn(localDate(now)), .goalMinutes = goalMinutes};
}

DailyGoalProgress dailyGoalProgress(const AppStore& store) {
  return dailyGoalProgress(store.lessonProgress(), store.dailyGoalMinutes(),
                           store.clock().nowMicros());
}

QString dailyGoalLabel(int goalMinutes) {
  if (goalMinutes == 10)
    return QStringLiteral("每日十分钟");
  return QStringLiteral("每日 %1 分钟").arg(goalMinutes);
}

DailyGoalWatcher::DailyGoalWatcher(AppStore& store, QObject* parent)
    : QObject(parent), _store(store) {
  // The starting state is taken before connecting, so the first change is compared with practice
  // already there.
  const DailyGoalProgress today = dailyGoalProgress(_store);
  _day = localDate(_store.clock().nowMicros());
  _seconds = today.seconds;
  _announced = today.reached();
  connect(&_store, &AppStore::changed, this, &DailyGoalWatcher::storeChanged);
}

void DailyGoalWatcher::storeChanged() {
  const QDate day = localDate(_store.clock().nowMicros());
  const DailyGoalProgress today = dailyGoalProgress(_store);
  if (day != _day) {
    _day = day;
    _announced = false;
    _seconds = 0;
  }
  // The old seconds are held against the current goal: with 900 seconds practised, lowering the
  // goal from 20 to 10 minutes is no crossing, because 900 is already above 600.
  const bool crossed = _seconds < today.goalMinutes * 60.0 && today.reached();
  _seconds = today.seconds;
  if (crossed && !_announced) {
    // Set before the signal, so a slot that changes the store and re-enters here cannot announce
    // twice.
    _announced = true;
    Q_EMIT reached(today.goalMinutes);
  }
}
