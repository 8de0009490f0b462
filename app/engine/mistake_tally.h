#pragma once
// What one run mistyped, for the mistake notebook: every character or word that took a
// wrong key, with the texts typed in its place. In a Chinese lesson that is each
// character whose pinyin took a wrong key (in the notebook's own review lesson, each
// reviewed word whole); in English words and articles, the word around the wrong key;
// in a game, the word the typed letters aimed at. One occurrence counts once however
// many wrong keys it took, and typing it right afterwards takes nothing back. The
// typing session and the game engines fill it; the screen hands it to the store with
// the run's record, so a run given up half-way counts nothing. UI thread only.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/game.h"
#include "models/lesson.h"
#include "models/mistake_entry.h"

// One mistyped character or word of a run.
struct MistakeMiss {
  MistakeKey key;
  QString pinyin;            // with tone marks; empty for English
  int occurrences = 0;       // places of the run where it took a wrong key
  QStringList typedInstead;  // the latest first, without repeats

  bool operator==(const MistakeMiss&) const = default;
};

// The character or word of a lesson that the unit at an index belongs to.
struct MistakeItem {
  int start = 0;  // index of its first unit: the occurrence
  MistakeKey key;
  QString pinyin;
  QString typedSoFar;  // what of it the learner has already typed (set by the caller)
};

class MistakeTally {
 public:
  // The item that a wrong key at `index` of `lesson` is put down to; nothing for units
  // that belong to no word (spaces, punctuation, keyboard lessons).
  static std::optional<MistakeItem> itemAt(const LessonData& lesson, int index);

  // A wrong key at the occurrence `occurrence` (a unit index, a game word's id) of the
  // item `key`; `typedInstead` is what stood there instead, letters before included.
  void miss(int occurrence, const MistakeKey& key, const QString& pinyin,
            const QString& typedInstead);
  // The game word the letters `typed` aimed at when the next one went wrong.
  void missWord(int occurrence, const GameWord& word, const QString& typed);
  void clear();

  bool isEmpty() const { return _misses.isEmpty(); }
  // In the order of their first wrong key.
  const QList<MistakeMiss>& misses() const { return _misses; }
  const MistakeMiss* find(const MistakeKey& key) const;

 private:
  QList<MistakeMiss> _misses;
  QList<QPair<int, int>> _occurrences;  // (occurrence, index into _misses) already counted
};
