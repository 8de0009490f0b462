#pragma once
// The figures of the home, picker and statistics views as the learner reads them:
// whole numbers rounded half away from zero, with their units; and the one figure the
// store does not compute, a mode's best speed.

#include <QString>

#include "models/practice_mode.h"
#include "models/record.h"

// `value` rounded to a whole number, halves away from zero.
qint64 roundedFigure(double value);
// "42 字/分".
QString speedText(double charactersPerMinute);
// "95%".
QString accuracyText(double percent);

// The largest speed among the practice records of `mode`; 0 when there is none.
double bestSpeedInMode(const RecordList& records, PracticeMode mode);

// "最佳速度" as a tile shows it: "42 字/分", or "--" while there is no practice run.
QString bestSpeedTileText(double bestSpeed);
// "平均正确率" as a tile shows it: "95%", or "--" while there are no records at all.
QString averageAccuracyTileText(qsizetype recordCount, double averageAccuracy);
