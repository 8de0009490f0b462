/*
 * Turns measured numbers into display text. The formatters go through roundedFigure, so NaN and
 * huge values are dealt with in one place, and figures without enough data behind them become
 * "--".
 */
#include "controls/common/figure_texts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLiveSpeedSeconds = 2;
constexpr int kLiveSpeedCharacters = 3;

}  // namespace

qint64 roundedFigure(double value) {
  // NaN compares false with both bounds, so the clamp would let it through to an integer cast that
  // is undefined.
  if (std::isnan(value)) {
    return 0;
  }
  // Clamping first keeps the cast in range: 1e300 gives 999999, and -2.5 gives -3.
  return static_cast<qint64>(std::round(std::clamp(value, -kLargestFigure, kLargestFigure)));
}

QString speedText(double charactersPerMinute) {
  return QString::number(roundedFigure(charactersPerMinute)) + QStringLiteral(" 字/分");
}

QString accuracyText(double percent) {
  return QString::number(roundedFigure(percent)) + QStringLiteral("%");
}

QString liveSpeedText(double speed, double elapsedSeconds, int typedCharacters) {
  if (elapsedSeconds < kLiveSpeedSeconds || typedCharacters < kLiveSpeedCharacters) {
    return QStringLiteral("--");
  }
  return QString::number(roundedFigure(speed));
}

double bestSpeedInMode(const RecordList& records, PracticeMode mode) {
  double best = 0;
  for (const PracticeRecord& record : records) {
    // Game records never count, so asking for that mode gives 0.
    if (record.mode == mode && mode != PracticeMode::game) {
      best = std::max(best, record.speed);
    }
  }
  return best;
}

QString bestSpeedTileText(double bestSpeed) {
  return bestSpeed > 0 ? speedText(bestSpeed) : QStringLiteral("--");
}

QString averageAccuracyTileText(qsizetype recordCount, double averageAccuracy) {
  return recordCount > 0 ? accuracyText(averageAccuracy) : QStringLiteral("--");
}
