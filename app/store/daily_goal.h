#pragma once
// The daily goal: minutes of practice a day (a setting), today's progress toward it
// from the records' durations, practice and games alike, and the watcher that says
// once a day that the goal was reached. Today is the local calendar day of the store's
// clock; a run across midnight counts toward today only with its part after midnight.

#include <QDate>
#include <QObject>
#include <QString>

class AppStore;
class LessonProgress;

struct DailyGoalProgress {
  double seconds = 0;  // practised today
  int goalMinutes = 10;

  // Between 0 and 1.
  double fraction() const;
  bool reached() const { return seconds >= goalMinutes * 60.0; }
  // Whole minutes practised, rounded down: "9 / 10" stays until the goal is reached.
  int minutesDone() const;
  // "4 / 10 分钟".
  QString figures() const;
  // "今日目标 4 / 10 分钟", or "今日目标 10 分钟已完成" once reached.
  QString accessibleText() const;
};

DailyGoalProgress dailyGoalProgress(const LessonProgress& progress, int goalMinutes, qint64 now);
// Today's progress of the store's learner.
DailyGoalProgress dailyGoalProgress(const AppStore& store);

// "每日十分钟" for the default goal, "每日 15 分钟" for others.
QString dailyGoalLabel(int goalMinutes);

// Emits reached() when a run brings today's time from below the goal to the goal or
// beyond, at most once a local day. Lowering the goal under today's time announces
// nothing (the learner did that themselves), nor does a store that already holds
// enough of today's practice when the watcher starts.
class DailyGoalWatcher final : public QObject {
  Q_OBJECT

 public:
  explicit DailyGoalWatcher(AppStore& store, QObject* parent = nullptr);

 Q_SIGNALS:
  void reached(int goalMinutes);

 private:
  void storeChanged();

  AppStore& _store;
  QDate _day;
  double _seconds = 0;
  bool _announced = false;
};
