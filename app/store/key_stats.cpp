/*
 * Folds finished runs into running totals per key and converts those totals to and from JSON.
 * Adding a run and reading a file share the same limits: counts stop at one ceiling, and confusion
 * lists go through the same sort and cut. Reading checks each value before it is stored and throws
 * on the first bad one, so a caller gets either complete statistics or an exception.
 */
#include "store/key_stats.h"

#include <algorithm>
#include <cmath>

#include "engine/key_tally.h"

using namespace jsonfields;

namespace {

// Equal counts are ordered by key, so which entries survive the cut does not depend on their
// earlier order: b 3, a 3, c 7 becomes c, a, b.
void sortConfusions(QList<KeyConfusionCount>& confusions) {
  std::sort(confusions.begin(), confusions.end(),
            [](const KeyConfusionCount& a, const KeyConfusionCount& b) {
              return a.count != b.count ? a.count > b.count : a.key < b.key;
            });
  if (confusions.size() > KeyStats::kKeptConfusions) {
    confusions.resize(KeyStats::kKeptConfusions);
  }
}

// The upper bound is what keeps later additions within 64 bits: two counts at the limit add up to
// 2e15, far below the largest qint64.
qint64 requireCount(const Json& object, const char* key, qint64 least) {
  const qint64 value = requireInt(object, key);
  if (value < least || value > KeyStats::kLargestCount) {
    throw JsonFieldError(std::string("\"") + key + "\" is out of range");
  }
  return value;
}

// Sums stop at the largest count a file may hold, so that what is written reads back.
qint64 sum(qint64 a, qint64 b) {
  return std::min(a + b, KeyStats::kLargestCount);
}

QString requireKeyName(const std::string& name) {
  const QString key = toQString(name);
  // The size is in UTF-16 units, so an empty name and a character that needs a surrogate pair are
  // both refused. This matches add, which makes each key from one QChar.
  if (key.size() != 1) {
    throw JsonFieldError("\"" + name + "\" is not a single key");
  }
  return key;
}

KeyStat statFromJson(const Json& object) {
  requireObject(object, "a key");
  KeyStat stat;
  stat.hits = requireCount(object, "hits", 0);
  stat.misses = requireCount(object, "misses", 0);
  const auto average = object.find("averageMs");
  // A missing average and a null one both mean that no hit has been timed yet; toJson writes null
  // for it.
  if (average != object.end() && !average->is_null()) {
    const double value = requireNumber(object, "averageMs");
    if (!std::isfinite(value) || value < 0 ||
        value > static_cast<double>(KeyStats::kLargestCount)) {
      throw JsonFieldError("\"averageMs\" is out of range");
    }
    stat.averageMs = value;
  }
  const Json& confusions = requireArrayField(object, "confusions");
  for (const Json& confusion : confusions) {
    requireObject(confusion, "a confusion");
    const QString key = requireKeyName(requireString(confusion, "key").toStdString());
    const qint64 count = requireCount(confusion, "count", 1);
    // Duplicates are looked for before the list is cut, so a repeat is found however long the list
    // in the file is.
    if (std::any_of(stat.confusions.cbegin(), stat.confusions.cend(),
                    [&](const KeyConfusionCount& c) { return c.key == key; })) {
      throw JsonFieldError("a confusion is listed twice");
    }
    stat.confusions.append({key, count});
  }
  sortConfusions(stat.confusions);
  return stat;
}

}  // namespace

QString keyDisplayName(const QString& key) {
  if (key == QStringLiteral(" ")) {
    return QStringLiteral("空格");
  }
  if (key == QString(QChar(KeyTally::kCaseSlip))) {
    return QStringLiteral("Shift");
  }
  return key.toUpper();
}

double KeyStat::errorRate() const {
  const qint64 all = samples();
  // 9 hits and 3 misses give 3 / 12 = 0.25; the test for zero avoids 0 / 0, which would be NaN.
  return all == 0 ? 0.0 : static_cast<double>(misses) / static_cast<double>(all);
}

const KeyStat* KeyStats::find(const QString& key) const {
  const auto found = _keys.constFind(key);
  // The pointer leads into the map itself, so use it before the next add or clear.
  return found == _keys.constEnd() ? nullptr : &*found;
}

void KeyStats::add(const KeyTally& run) {
  _runs = sum(_runs, 1);
  for (const KeyCount& count : run.keys()) {
    KeyStat& stat = _keys[QString(QChar(count.key))];
    stat.hits = sum(stat.hits, count.hits);
    stat.misses = sum(stat.misses, count.misses);
    // Without a timed hit there is no mean to divide out, and the old average stays as it is.
    if (count.timedHits > 0) {
      // n hits of mean m move an average as n single hits of m would, one at a time.
      const double mean = static_cast<double>(count.timedMs) / count.timedHits;
      const double keep = std::pow(1.0 - kAverageWeight, count.timedHits);
      // With an average of 200 ms and two new hits of mean 100, keep is 0.9 squared = 0.81, and
      // the result is 200 * 0.81 + 100 * 0.19 = 181. The first timed run sets the average to its
      // own mean.
      const double average = stat.averageMs ? *stat.averageMs * keep + mean * (1.0 - keep) : mean;
      // A tenth of a millisecond is finer than any keyboard; the file stays readable.
      stat.averageMs = std::round(average * 10.0) / 10.0;
    }
    if (!count.confusions.empty()) {
      for (const KeyConfusion& confusion : count.confusions) {
        const QString typed(QChar(confusion.typed));
        const auto found = std::find_if(stat.confusions.begin(), stat.confusions.end(),
                                        [&](const KeyConfusionCount& c) { return c.key == typed; });
        if (found != stat.confusions.end()) {
          found->count = sum(found->count, confusion.count);
        } else {
          stat.confusions.append({typed, confusion.count});
        }
      }
      // Cutting waits until the whole run is merged, so a newcomer competes with its full count
      // from this run. A key that is cut loses its count and starts afresh when it is next
      // mistyped.
      sortConfusions(stat.confusions);
    }
  }
}

void KeyStats::clear() {
  _runs = 0;
  _keys.clear();
}

Json KeyStats::toJson() const {
  Json keys = Json::object();
  for (auto it = _keys.cbegin(); it != _keys.cend(); ++it) {
    const KeyStat& stat = it.value();
    Json entry = Json::object();
    entry["hits"] = stat.hits;
    entry["misses"] = stat.misses;
    // Both branches are made Json because the conditional needs one common type.
    entry["averageMs"] = stat.averageMs ? Json(*stat.averageMs) : Json(nullptr);
    Json confusions = Json::array();
    for (const KeyConfusionCount& confusion : stat.confusions) {
      Json item = Json::object();
      item["key"] = toStd(confusion.key);
      item["count"] = confusion.count;
      confusions.push_back(std::move(item));
    }
    entry["confusions"] = std::move(confusions);
    keys[toStd(it.key())] = std::move(entry);
  }
  Json json = Json::object();
  json["runs"] = _runs;
  json["keys"] = std::move(keys);
  return json;
}

KeyStats KeyStats::fromJson(const Json& value) {
  requireObject(value, "the file");
  KeyStats stats;
  stats._runs = requireCount(value, "runs", 0);
  const auto keys = value.find("keys");
  if (keys == value.end() || !keys->is_object()) {
    throw JsonFieldError("\"keys\" is not a JSON object");
  }
  for (auto it = keys->begin(); it != keys->end(); ++it) {
    // Outside the try block, since this error already names the key and needs no prefix.
    const QString key = requireKeyName(it.key());
    try {
      stats._keys.insert(key, statFromJson(it.value()));
    } catch (const JsonFieldError& e) {
      // Adds the key to the message, as in: key "a": "hits" is out of range.
      throw JsonFieldError("key \"" + it.key() + "\": " + e.what());
    }
  }
  return stats;
}
