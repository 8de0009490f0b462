/*
 * Puts wrong keys down to the character or word they hit and counts them for one run. For lessons,
 * itemAt() finds the item around a unit index without touching the tally; game words come in
 * through missWord(). miss() keeps one entry per key and remembers which places it has counted, so
 * further wrong keys at the same place add no occurrence.
 */
#include "engine/mistake_tally.h"

#include <algorithm>

#include "models/article.h"

namespace {

bool isChineseUnit(const PracticeUnit& unit) {
  return unit.req() && !unit.req()->isEmpty() && !unit.c().isEmpty() &&
         isChineseCharacter(unit.c().front().unicode());
}

bool isLetterUnit(const PracticeUnit& unit) {
  return unit.req() && unit.c().size() == 1 && unit.c().front().isLetter();
}

bool isApostrophe(const PracticeUnit& unit) {
  return unit.req() && (unit.c() == u"'" || unit.c() == u"\u2019");
}

// A word of an English text: letters, with an apostrophe inside ("don't") kept.
bool belongsToWord(const QList<PracticeUnit>& units, qsizetype i) {
  // Reached with -1 or the size when a word touches an end of the text; false stops the widening
  // there.
  if (i < 0 || i >= units.size())
    return false;
  if (isLetterUnit(units[i]))
    return true;
  // An apostrophe joins only between two letters: the one in "don't" belongs to the word, the one
  // closing "dogs'" does not.
  return isApostrophe(units[i]) && i > 0 && i + 1 < units.size() && isLetterUnit(units[i - 1]) &&
         isLetterUnit(units[i + 1]);
}

}  // namespace

std::optional<MistakeItem> MistakeTally::itemAt(const LessonData& lesson, int index) {
  const QList<PracticeUnit>& units = lesson.units;
  if (index < 0 || index >= units.size())
    return std::nullopt;
  qsizetype first = index;
  qsizetype last = index;
  GameScript script = GameScript::english;
  if (lesson.mode == PracticeMode::chinese) {
    if (!isChineseUnit(units[index]))
      return std::nullopt;
    script = GameScript::chinese;
    // The review lesson sets its words apart; a reviewed word is reviewed whole.
    if (lesson.id == kMistakeReviewChineseID) {
      while (first > 0 && isChineseUnit(units[first - 1])) --first;
      while (last + 1 < units.size() && isChineseUnit(units[last + 1])) ++last;
    }
  } else if (lesson.mode == PracticeMode::words || lesson.mode == PracticeMode::articles) {
    // A wrong key on an apostrophe yields nothing, though the apostrophe is part of the word's
    // text. With the wrong key on the t of a "don't" that opens the lesson, `first` goes from 4 to
    // 0, so `start` is 0 and typedSoFar covers the four units before the t.
    if (!belongsToWord(units, index) || !isLetterUnit(units[index]))
      return std::nullopt;
    while (belongsToWord(units, first - 1)) --first;
    while (belongsToWord(units, last + 1)) ++last;
  } else {
    return std::nullopt;
  }
  MistakeItem item;
  item.start = static_cast<int>(first);
  item.key.script = script;
  QStringList syllables;
  for (qsizetype i = first; i <= last; ++i) {
    const PracticeUnit& unit = units[i];
    item.key.text += unit.c();
    item.key.typed += *unit.req();
    if (i < index)
      item.typedSoFar += *unit.req();
    if (unit.py())
      syllables << *unit.py();
  }
  if (script == GameScript::chinese)
    item.pinyin = syllables.join(u' ');
  return item;
}

void MistakeTally::miss(int occurrence, const MistakeKey& key, const QString& pinyin,
                        const QString& typedInstead) {
  auto it = std::find_if(_misses.begin(), _misses.end(),
                         [&key](const MistakeMiss& m) { return m.key == key; });
  if (it == _misses.end()) {
    _misses.append(MistakeMiss{key, pinyin, 0, {}});
    it = _misses.end() - 1;
  }
  // The slot stays valid because _misses only grows until clear() empties both lists. Two wrong
  // keys at occurrence 4 and one at 9 make 2 occurrences.
  const int slot = static_cast<int>(it - _misses.begin());
  const QPair<int, int> seen{occurrence, slot};
  if (!_occurrences.contains(seen)) {
    _occurrences.append(seen);
    ++it->occurrences;
  }
  // A text typed before moves to the front instead of repeating; past the kept number the oldest
  // drops off.
  if (!typedInstead.isEmpty() && typedInstead != key.typed) {
    it->typedInstead.removeAll(typedInstead);
    it->typedInstead.prepend(typedInstead);
    if (it->typedInstead.size() > MistakeEntry::kKeptTypedInstead)
      it->typedInstead.resize(MistakeEntry::kKeptTypedInstead);
  }
}

void MistakeTally::missWord(int occurrence, const GameWord& word, const QString& typed) {
  const GameScript script = word.isChinese ? GameScript::chinese : GameScript::english;
  miss(occurrence, MistakeKey{script, word.text, word.pinyin},
       word.isChinese ? word.displayPinyin : QString(), typed);
}

void MistakeTally::clear() {
  _misses.clear();
  _occurrences.clear();
}

// The pointer leads into _misses, so a later miss() or clear() can invalidate it.
const MistakeMiss* MistakeTally::find(const MistakeKey& key) const {
  for (const MistakeMiss& miss : _misses) {
    if (miss.key == key)
      return &miss;
  }
  return nullptr;
}
