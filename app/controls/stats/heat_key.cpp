/*
 * Folds per-character statistics into one record per physical key and turns the records into
 * levels, colours and texts. Data runs from heatKeysFor through heatTimeRange to heatLevel, and
 * the level goes on to heatColor. A level by time is relative to the keys in the same hash, so it
 * can shift when another key's average changes; a level by error rate has a fixed bound.
 */
#include "controls/stats/heat_key.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

#include "models/keyboard_variant.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr int kShownConfusions = 3;

// Keeps one entry per typed key in `into`, so that characters sharing a physical key add up their
// common confusions instead of listing them twice.
void mergeConfusions(QList<KeyConfusionCount>& into, const QList<KeyConfusionCount>& more) {
  for (const KeyConfusionCount& confusion : more) {
    const auto found = std::find_if(into.begin(), into.end(), [&](const KeyConfusionCount& c) {
      return c.key == confusion.key;
    });
    if (found != into.end()) {
      found->count += confusion.count;
    } else {
      into.append(confusion);
    }
  }
}

}  // namespace

QString heatPercentText(double rate) {
  return QString::number(std::llround(rate * 100)) + QStringLiteral("%");
}

QString heatMsText(double ms) {
  return QString::number(std::llround(ms));
}

double HeatKey::errorRate() const {
  const qint64 all = samples();
  return all == 0 ? 0.0 : static_cast<double>(misses) / static_cast<double>(all);
}

QHash<QString, HeatKey> heatKeysFor(const KeyStats& stats) {
  QHash<QString, HeatKey> keys;
  QHash<QString, double> timedWeight;
  for (auto it = stats.keys().cbegin(); it != stats.keys().cend(); ++it) {
    const std::optional<KeyInfo> info = KeyboardLayout::keyInfo(it.key());
    if (!info) {
      continue;
    }
    const KeyStat& stat = it.value();
    HeatKey& key = keys[info->keyId];
    if (stat.averageMs && stat.hits > 0) {
      // Counts only the hits that came with an average. `key.hits` also includes untimed ones and
      // would skew the mean.
      double& weight = timedWeight[info->keyId];
      const double hits = static_cast<double>(stat.hits);
      // Running weighted mean: 100 ms over 30 hits, then 200 ms over 10, gives (3000 + 2000) / 40
      // = 125 ms.
      key.averageMs =
          (key.averageMs.value_or(0) * weight + *stat.averageMs * hits) / (weight + hits);
      weight += hits;
    }
    key.hits += stat.hits;
    key.misses += stat.misses;
    mergeConfusions(key.confusions, stat.confusions);
  }
  for (HeatKey& key : keys) {
    // Breaking ties by key makes the order independent of the hash's iteration order.
    std::stable_sort(key.confusions.begin(), key.confusions.end(),
                     [](const KeyConfusionCount& a, const KeyConfusionCount& b) {
                       return a.count != b.count ? a.count > b.count : a.key < b.key;
                     });
  }
  return keys;
}

std::pair<double, double> heatTimeRange(const QHash<QString, HeatKey>& keys) {
  std::optional<double> low;
  std::optional<double> high;
  for (const HeatKey& key : keys) {
    if (key.enough() && key.averageMs) {
      // The first judged key stands in for the missing bound and so sets both ends.
      low = std::min(low.value_or(*key.averageMs), *key.averageMs);
      high = std::max(high.value_or(*key.averageMs), *key.averageMs);
    }
  }
  return {low.value_or(0), high.value_or(0)};
}

std::optional<double> heatLevel(const HeatKey& key, HeatmapMeasure measure,
                                std::pair<double, double> timeRange) {
  if (!key.enough()) {
    return std::nullopt;
  }
  if (measure == HeatmapMeasure::errorRate) {
    return std::clamp(key.errorRate() / kAlarmingErrorRate, 0.0, 1.0);
  }
  if (!key.averageMs) {
    return std::nullopt;
  }
  const auto [low, high] = timeRange;
  // With one judged key, or all equally fast, the range has no width; 0 avoids dividing by zero.
  return high > low ? std::clamp((*key.averageMs - low) / (high - low), 0.0, 1.0) : 0.0;
}

QColor heatColor(double level) {
  const std::array<QColor, 4> stops = {ThemeTokens::green(), ThemeTokens::yellow(),
                                       ThemeTokens::orange(), ThemeTokens::red()};
  const double scaled = std::clamp(level, 0.0, 1.0) * (stops.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(scaled));
  // Level 1 scales to 3, the last stop, which has no upper neighbour to blend with. Level 0.5
  // scales to 1.5, halfway between yellow and orange.
  if (low + 1 >= stops.size()) {
    return stops.back();
  }
  return lerpColor(stops[low], stops[low + 1], scaled - static_cast<double>(low));
}

QString heatKeyDescription(const QString& label, const HeatKey& key) {
  QStringList lines;
  lines << label + QStringLiteral(" 键");
  if (key.samples() == 0) {
    lines << QStringLiteral("还没有练到这个键");
    return lines.join(u'\n');
  }
  lines << QStringLiteral("命中 %1 次 · 错按 %2 次（错误率 %3）")
               .arg(key.hits)
               .arg(key.misses)
               .arg(heatPercentText(key.errorRate()));
  if (key.averageMs) {
    lines << QStringLiteral("平均用时 ") + heatMsText(*key.averageMs) + QStringLiteral(" 毫秒");
  }
  if (!key.confusions.isEmpty()) {
    QStringList typed;
    // Relies on the sorting in heatKeysFor: the first entries are the most frequent.
    for (qsizetype i = 0; i < key.confusions.size() && i < kShownConfusions; ++i) {
      typed << keyDisplayName(key.confusions[i].key) + QStringLiteral(" ") +
                   QString::number(key.confusions[i].count) + QStringLiteral(" 次");
    }
    lines << QStringLiteral("常错按成 ") + typed.join(QStringLiteral(" · "));
  }
  if (!key.enough()) {
    lines << QStringLiteral("样本不足：至少 %1 次按键后才着色").arg(KeyStats::kEnoughSamples);
  }
  return lines.join(u'\n');
}
