#pragma once
// The figures of the home, picker and statistics views as the learner reads them:
// whole numbers rounded half away from zero, with their units; and the one figure the
// store does not compute, a mode's best speed.

#include <QString>

#include "models/practice_mode.h"
#include "models/record.h"

// `value` rounded to a whole number, halves away from zero, and kept within
// ±kLargestFigure (0 for NaN): a damaged or foreign records file may hold any number.
qint64 roundedFigure(double value);
inline constexpr double kLargestFigure = 999'999;
// "42 字/分".
QString speedText(double charactersPerMinute);
// "95%".
QString accuracyText(double percent);
// The speed a header shows while a run goes on: the rounded `speed`, or "--" until the
// run has lasted 2 seconds and has 3 typed characters (before that one key gives some
// thousands a minute). Stored figures are never held back.
QString liveSpeedText(double speed, double elapsedSeconds, int typedCharacters);

// The largest speed among the practice records of `mode`; 0 when there is none.
double bestSpeedInMode(const RecordList& records, PracticeMode mode);

// "最佳速度" as a tile shows it: "42 字/分", or "--" while there is no practice run.
QString bestSpeedTileText(double bestSpeed);
// "平均正确率" as a tile shows it: "95%", or "--" while there are no records at all.
QString averageAccuracyTileText(qsizetype recordCount, double averageAccuracy);
