/*
 * Counts the hits and misses of a run per key, in a vector that keeps the order of first use.
 * ASCII keys find their entry through a slot table and other characters by a linear search; _entry
 * creates what is absent, while find only looks. Table and vector must change together, which is
 * why clear resets both. Keys are counted as given, so callers fold them first.
 */
#include "engine/key_tally.h"

#include <QChar>

#include <algorithm>

namespace {

KeyCount countFor(char16_t key) {
  KeyCount count;
  count.key = key;
  return count;
}

}  // namespace

std::array<qint16, 128> KeyTally::_emptySlots() {
  std::array<qint16, 128> empty{};
  // The marker is -1 because 0 is a valid index, that of the first key.
  empty.fill(-1);
  return empty;
}

char16_t KeyTally::fold(char16_t character) {
  if (character < 128) {
    return character >= u'A' && character <= u'Z' ? char16_t(character + (u'a' - u'A')) : character;
  }
  return QChar::toLower(character);
}

void KeyTally::hit(char16_t key, qint64 atMs) {
  KeyCount& entry = _entry(key);
  ++entry.hits;
  // With hits at 1000, 1400 and 7000 ms, the second is timed at 400 ms and the third not at all,
  // as 5600 exceeds the limit. A time earlier than the last hit is not timed either.
  if (_lastHitMs && atMs >= *_lastHitMs && atMs - *_lastHitMs <= kLongestTimedMs) {
    entry.timedMs += atMs - *_lastHitMs;
    ++entry.timedHits;
  }
  // This moves on even after an untimed hit, so the next one is measured from here. Misses leave
  // it alone, so time lost on a wrong key counts towards the hit that follows.
  _lastHitMs = atMs;
}

void KeyTally::miss(char16_t key, char16_t typed) {
  KeyCount& entry = _entry(key);
  ++entry.misses;
  // The miss itself is already counted; only the record of what was typed instead is skipped.
  if (typed == 0) {
    return;
  }
  const auto found = std::find_if(entry.confusions.begin(), entry.confusions.end(),
                                  [typed](const KeyConfusion& c) { return c.typed == typed; });
  if (found != entry.confusions.end()) {
    ++found->count;
  } else {
    entry.confusions.push_back({typed, 1});
  }
}

void KeyTally::clear() {
  _asciiSlot = _emptySlots();
  _keys.clear();
  _lastHitMs.reset();
}

const KeyCount* KeyTally::find(char16_t key) const {
  if (key < 128) {
    const qint16 slot = _asciiSlot[key];
    // The pointer leads into _keys, so it holds only until a new key is added or the tally is
    // cleared.
    return slot < 0 ? nullptr : &_keys[static_cast<std::size_t>(slot)];
  }
  const auto found =
      std::find_if(_keys.begin(), _keys.end(), [key](const KeyCount& k) { return k.key == key; });
  return found == _keys.end() ? nullptr : &*found;
}

std::vector<char16_t> KeyTally::weakestKeys(int count) const {
  std::vector<const KeyCount*> missed;
  for (const KeyCount& entry : _keys) {
    if (entry.misses > 0) {
      missed.push_back(&entry);
    }
  }
  std::sort(missed.begin(), missed.end(), [](const KeyCount* a, const KeyCount* b) {
    if (a->misses != b->misses) {
      return a->misses > b->misses;
    }
    // a.misses / (a.hits + a.misses) > b.misses / (b.hits + b.misses), without division.
    const qint64 left = qint64(a->misses) * (b->hits + b->misses);
    // Cross-multiplying compares the shares exactly: 3 misses in 10 against 3 in 12 gives 3 × 12 =
    // 36 over 3 × 10 = 30, so the first key is weaker.
    const qint64 right = qint64(b->misses) * (a->hits + a->misses);
    if (left != right) {
      return left > right;
    }
    // Keys are unique in the tally, so this last comparison makes the order complete and the
    // result repeatable.
    return a->key < b->key;
  });
  std::vector<char16_t> keys;
  for (const KeyCount* entry : missed) {
    if (static_cast<int>(keys.size()) >= count) {
      break;
    }
    keys.push_back(entry->key);
  }
  return keys;
}

KeyCount& KeyTally::_entry(char16_t key) {
  if (key < 128) {
    qint16& slot = _asciiSlot[key];
    if (slot < 0) {
      // The size before the push is the index the new entry will get, so the slot has to be set
      // first.
      slot = static_cast<qint16>(_keys.size());
      _keys.push_back(countFor(key));
    }
    return _keys[static_cast<std::size_t>(slot)];
  }
  const auto found =
      std::find_if(_keys.begin(), _keys.end(), [key](const KeyCount& k) { return k.key == key; });
  if (found != _keys.end()) {
    return *found;
  }
  _keys.push_back(countFor(key));
  return _keys.back();
}
