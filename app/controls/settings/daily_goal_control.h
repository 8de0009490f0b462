#pragma once
// The control of the daily goal on the settings screen: a slider from 5 to 120 minutes
// in steps of 5, with the chosen minutes beside it ("10 分钟"). Arrows, Page Up/Down,
// Home and End move it from the keyboard; screen readers hear "每日目标 10 分钟".

#include <QWidget>

#include <functional>

class AppSlider;
class TextLine;

class DailyGoalControl final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kStepMinutes = 5;

  explicit DailyGoalControl(QWidget* parent = nullptr);

  // Shows `minutes`, snapped to the nearest step, without running the action.
  void setMinutes(int minutes);
  int minutes() const;
  // Runs with the new minutes whenever the learner moves the slider.
  void setOnMinutesChanged(std::function<void(int)> onChange) { _onChange = std::move(onChange); }
  AppSlider* slider() const { return _slider; }

 private:
  void showMinutes();

  AppSlider* _slider = nullptr;
  TextLine* _value = nullptr;
  std::function<void(int)> _onChange;
};
