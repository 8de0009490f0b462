#pragma once
// The keystrokes of one practice run, key by key: for every character the lesson asked
// for (letters case-folded, symbols as typed; in the Chinese mode the pinyin letters)
// how often it was hit and missed, which keys were typed in its place, and how long the
// hits took. The typing session fills it as the learner types; the practice screen hands
// it to the store once the run is finished, so a run given up half-way counts nothing.
// Counting a keystroke is a table look-up and a few additions, with no allocation
// except for the first miss of a key. UI thread only, like the session.

#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

// A wrong key typed in place of an expected one.
struct KeyConfusion {
  char16_t typed = 0;
  int count = 0;
};

// What one run did with one expected key.
struct KeyCount {
  char16_t key = 0;
  int hits = 0;
  int misses = 0;
  qint64 timedMs = 0;  // the sum of the timed hits' times
  int timedHits = 0;
  std::vector<KeyConfusion> confusions;  // in the order they first happened
};

class KeyTally {
 public:
  // What a miss records when the right letter came in the wrong case: Shift was the
  // key that went wrong, not the letter.
  static constexpr char16_t kCaseSlip = u'\u21E7';
  // A hit that comes longer than this after the one before is not timed: the learner
  // looked away, and that says nothing about the key.
  static constexpr qint64 kLongestTimedMs = 5000;

  // The form a key is counted under: letters in lower case, everything else as it is.
  static char16_t fold(char16_t character);

  // `key` was typed correctly `atMs` milliseconds into the run (running time). The time
  // since the previous hit is this hit's time; the first hit of a run has none.
  void hit(char16_t key, qint64 atMs);
  // `typed` came where `key` was expected (both folded by the caller); 0 for a typed
  // text that is not a single character.
  void miss(char16_t key, char16_t typed);
  void clear();

  bool isEmpty() const { return _keys.empty(); }
  // Every key of the run, in the order of its first keystroke.
  const std::vector<KeyCount>& keys() const { return _keys; }
  const KeyCount* find(char16_t key) const;
  // Up to `count` keys of this run that were missed at least once: the most misses
  // first, then the higher share of misses, then the earlier key in character order.
  std::vector<char16_t> weakestKeys(int count) const;

 private:
  KeyCount& _entry(char16_t key);

  std::array<qint16, 128> _asciiSlot = _emptySlots();  // index into _keys, or -1
  std::vector<KeyCount> _keys;
  std::optional<qint64> _lastHitMs;

  static std::array<qint16, 128> _emptySlots();
};
