#pragma once
// The figures behind the keyboard heatmap, apart from any widget: the statistics of the
// characters summed per physical key (the 1 key holds "1" and "!"), a key's place on the
// calm-to-alarming scale by misses or by average time, the colour of that place, and the
// text that describes a key to the learner. The weak-keys card shares the scale and its
// colours. Plain functions of their arguments; safe to call from any thread.

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "store/key_stats.h"

enum class HeatmapMeasure { errorRate, averageTime };

// Everything typed on one physical key.
struct HeatKey {
  qint64 hits = 0;
  qint64 misses = 0;
  std::optional<double> averageMs;  // weighted by hits across the key's characters
  QList<KeyConfusionCount> confusions;

  qint64 samples() const { return hits + misses; }
  bool enough() const { return samples() >= KeyStats::kEnoughSamples; }
  double errorRate() const;
};

// The statistics by key id of the layout ("a", "1", "space" …); characters without a
// key are left out.
QHash<QString, HeatKey> heatKeysFor(const KeyStats& stats);

// A key's place on the scale, 0 (calm) … 1 (alarming); none for a key too rarely typed
// (or, by time, without a timed hit). Error rates reach 1 at kAlarmingErrorRate; times
// run from the fastest to the slowest key judged (`range`).
inline constexpr double kAlarmingErrorRate = 0.10;
std::optional<double> heatLevel(const HeatKey& key, HeatmapMeasure measure,
                                std::pair<double, double> timeRange);
// The fastest and slowest average of the keys with enough keystrokes; {0, 0} for none.
std::pair<double, double> heatTimeRange(const QHash<QString, HeatKey>& keys);
// The colour of a level: green, yellow, orange, red.
QColor heatColor(double level);

// A rate and a time as the heatmap writes them: "8%", "245" (milliseconds, no unit).
QString heatPercentText(double rate);
QString heatMsText(double ms);

// "R 键\n命中 320 次 · 错按 28 次（错误率 8%）\n平均用时 245 毫秒\n常错按成 T 12 次 · E 6 次".
QString heatKeyDescription(const QString& label, const HeatKey& key);
