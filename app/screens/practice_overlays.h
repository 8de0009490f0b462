#pragma once
// The two cards that cover the practice screen. The paused card says how far the run got
// and leads back to typing; the finished card shows the run's speed, accuracy and time,
// its mistakes and most missed keys, a new personal best, and leads on to the next lesson. They lay out and
// paint only: the practice screen decides when each shows and what each button does.

#include <QColor>
#include <QString>

#include <functional>

#include "store/lesson_progress.h"

class KeyTally;
class LessonData;
class OverlayPanel;
class QWidget;
class TextLabel;
struct PracticeRecord;

// The colour of an accuracy figure: green from 95 %, orange below.
QColor accuracyColor(double accuracy);
// `value` as a whole number, halves away from zero.
QString roundedText(double value);

struct PausedCard {
  OverlayPanel* panel = nullptr;
  // The line under the title, which the screen fills with the run's progress.
  TextLabel* text = nullptr;
};

// The paused card over `screen`, not yet shown. "继续练习", its first button, calls
// `onResume`; "重新开始" `onRestart`; "返回课程" `onBack`.
PausedCard makePausedCard(std::function<void()> onResume, std::function<void()> onRestart,
                          std::function<void()> onBack, QWidget* screen);

struct FinishedCardActions {
  // "下一课"; empty when the lesson has no next one, and "再练一次" leads instead.
  std::function<void()> next;
  std::function<void()> again;
  std::function<void()> back;
};

// "新纪录 · 此前最佳 52 字/分".
QString newRecordText(double previousBest);

// Builds the finished card of `record` (a run of `lesson` with the misses of `tally`) over
// `screen`, shows it and gives its first button the focus. When the run beat the
// learner's best on the lesson (`best`), the card says so with the best before it.
OverlayPanel* showFinishedCard(const LessonData& lesson, const PracticeRecord& record,
                               const KeyTally& tally, FinishedCardActions actions, QWidget* screen,
                               const PersonalBest& best = {});
