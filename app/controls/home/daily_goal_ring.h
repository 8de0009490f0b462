#pragma once
// Today's progress toward the daily goal on the home screen: a ring filled to the part
// of the goal practised (in the accent, green once reached, with a check mark in its
// middle) beside "今日目标" over "4 / 10 分钟". Screen readers read the figures
// ("今日目标 4 / 10 分钟"). It only shows; it takes no focus and no clicks.

#include <QWidget>

#include "store/daily_goal.h"

class DailyGoalRing final : public QWidget {
  Q_OBJECT

 public:
  explicit DailyGoalRing(const DailyGoalProgress& progress, QWidget* parent = nullptr);

  const DailyGoalProgress& progress() const { return _progress; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintRing(QPainter& painter, const QRectF& box) const;

  DailyGoalProgress _progress;
};
