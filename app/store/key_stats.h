#pragma once
// The learner's accuracy key by key, summed over every finished practice run and kept
// in "key_stats.json": for each expected character (letters case-folded, symbols as
// typed, the pinyin letters of the Chinese mode) its hits and misses, the wrong keys
// most often typed in its place, and a moving average of the time a hit took. A run
// joins it whole with `add`; the file keeps no per-run history, so its size is bounded
// by the keys there are, however long the learner practises. A value type with
// implicitly shared parts: the store hands a copy to its writer thread for the price of
// a few reference counts.

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/json_fields.h"

class KeyTally;

// How a key is named to the learner: letters in upper case, "空格" for the space, "Shift"
// for a slip of the letter case, anything else as it is.
QString keyDisplayName(const QString& key);

// A key typed in place of the expected one, and how often.
struct KeyConfusionCount {
  QString key;
  qint64 count = 0;

  bool operator==(const KeyConfusionCount&) const = default;
};

struct KeyStat {
  qint64 hits = 0;
  qint64 misses = 0;
  // Milliseconds a hit took, a moving average; none before the first timed hit.
  std::optional<double> averageMs;
  // The most frequent first (then by key), at most KeyStats::kKeptConfusions.
  QList<KeyConfusionCount> confusions;

  qint64 samples() const { return hits + misses; }
  // Misses over all keystrokes, 0 … 1; 0 without keystrokes.
  double errorRate() const;

  bool operator==(const KeyStat&) const = default;
};

class KeyStats {
 public:
  // The keystrokes (hits and misses) a key needs before its figures are judged.
  static constexpr qint64 kEnoughSamples = 30;
  // How many of the keys typed in a key's place are remembered.
  static constexpr int kKeptConfusions = 5;
  // The weight of one new timed hit in the moving average of a key's time.
  static constexpr double kAverageWeight = 0.1;
  // Counts a file may hold: far beyond a lifetime of practice, and small enough that
  // adding to them never overflows.
  static constexpr qint64 kLargestCount = 1'000'000'000'000'000;

  bool isEmpty() const { return _keys.isEmpty(); }
  // Finished runs counted so far.
  qint64 runs() const { return _runs; }
  // Every key with its statistics, in character order.
  const QMap<QString, KeyStat>& keys() const { return _keys; }
  // The statistics of one key (a single character, already folded); null when never typed.
  const KeyStat* find(const QString& key) const;

  // Adds one finished run.
  void add(const KeyTally& run);
  void clear();

  // The file's content: {"runs": n, "keys": {"a": {"hits", "misses", "averageMs",
  // "confusions": [{"key", "count"}]}}}.
  Json toJson() const;
  // Reads the file's content. Throws JsonFieldError for anything malformed: a wrong
  // type, a key that is not one character, a negative or absurd count. Confusions are
  // put in their kept order.
  static KeyStats fromJson(const Json& value);

  bool operator==(const KeyStats&) const = default;

 private:
  qint64 _runs = 0;
  QMap<QString, KeyStat> _keys;
};
