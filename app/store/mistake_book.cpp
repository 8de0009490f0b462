/*
 * Keeps a list of missed texts up to date as runs finish, and moves it in and out of JSON. An
 * entry is identified by its key of script, text and typed form; a run either adds an entry,
 * counts it again or, in a review, brings it closer to leaving. Reviews work on a snapshot per
 * script, which `startReview` must have taken before a review run can count anything. Every path
 * that adds or recounts entries ends in a sort, because `startReview` simply cuts from the top.
 */
#include "store/mistake_book.h"

#include <QHash>

#include <algorithm>

#include "engine/mistake_tally.h"

using namespace jsonfields;

namespace {

std::size_t slotOf(GameScript script) {
  return script == GameScript::chinese ? 1 : 0;
}

// The texts typed instead, newest first, without repeats, as many as are kept.
QStringList mergedTypedInstead(const QStringList& newer, const QStringList& older) {
  // `newer` is taken over as it is; only texts from `older` are checked for repeats. Newer "b, a"
  // with older "a, c" gives "b, a, c", and the cut then drops the oldest from the end.
  QStringList merged = newer;
  for (const QString& text : older) {
    if (!merged.contains(text))
      merged.append(text);
  }
  if (merged.size() > MistakeEntry::kKeptTypedInstead)
    merged.resize(MistakeEntry::kKeptTypedInstead);
  return merged;
}

}  // namespace

MistakeList MistakeBook::entriesOf(GameScript script) const {
  MistakeList result;
  std::copy_if(_entries.cbegin(), _entries.cend(), std::back_inserter(result),
               [script](const MistakeEntry& e) { return e.script == script; });
  return result;
}

const MistakeEntry* MistakeBook::find(const MistakeKey& key) const {
  for (const MistakeEntry& entry : _entries) {
    if (entry.key() == key)
      return &entry;
  }
  return nullptr;
}

bool MistakeBook::setRunsToLeave(int runs) {
  const int clamped = std::clamp(runs, kFewestRunsToLeave, kMostRunsToLeave);
  if (clamped == _runsToLeave)
    return false;
  _runsToLeave = clamped;
  return true;
}

// Clean reviews are counted first, against the snapshot; the misses are then merged in. An entry
// missed in a review is passed over by the first step and set back to zero clean runs by the
// second, so one slip restarts its row.
bool MistakeBook::takeRun(const QString& lessonID, const MistakeTally& run, qint64 now) {
  const MistakeList before = _entries;
  const qint64 learnedBefore = _learned;
  const std::optional<GameScript> review = mistakeReviewScript(lessonID);
  if (review)
    _countCleanReview(*review, run);
  for (const MistakeMiss& miss : run.misses()) {
    MistakeKey key = miss.key;
    // A review lesson spells an entry as it types it; the entry keeps its own text.
    if (review) {
      // Matched by script and typed form, since the text may differ in the review lesson. Without
      // this the miss would open a second entry beside the reviewed one.
      for (const MistakeEntry& reviewed : _review[slotOf(*review)]) {
        if (reviewed.script == key.script && reviewed.typed == key.typed)
          key = reviewed.key();
      }
    }
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&key](const MistakeEntry& e) { return e.key() == key; });
    if (it == _entries.end()) {
      MistakeEntry entry;
      entry.script = key.script;
      entry.text = key.text;
      entry.pinyin = miss.pinyin;
      entry.typed = key.typed;
      _entries.append(entry);
      // The append may move the list's storage, so the iterator is taken afresh.
      it = _entries.end() - 1;
    }
    // A miss reported with no occurrences still counts once: a count of 4 becomes 5. The cap keeps
    // the count within what an entry may hold.
    it->count = std::min<qint64>(it->count + std::max(1, miss.occurrences),
                                 MistakeEntry::kLargestCount);
    it->lastMissed = now;
    it->cleanRuns = 0;
    if (!miss.pinyin.isEmpty())
      it->pinyin = miss.pinyin;
    it->typedInstead = mergedTypedInstead(miss.typedInstead, it->typedInstead);
  }
  _sort();
  // A review typed cleanly also returns true, since the raised `cleanRuns` makes the entries
  // differ.
  return _entries != before || _learned != learnedBefore;
}

void MistakeBook::_countCleanReview(GameScript script, const MistakeTally& run) {
  // The loop walks the snapshot while entries are erased from the notebook, so the two never
  // disturb each other. With no snapshot there is nothing to count.
  for (const MistakeEntry& reviewed : _review[slotOf(script)]) {
    const bool missed = std::any_of(run.misses().cbegin(), run.misses().cend(),
                                    [&reviewed](const MistakeMiss& m) {
                                      return m.key.script == reviewed.script &&
                                             m.key.typed == reviewed.typed;
                                    });
    if (missed)
      continue;
    // An entry may have left since the snapshot was taken, by an earlier review or by hand; it is
    // not counted as learned again.
    const auto it = std::find_if(_entries.begin(), _entries.end(), [&reviewed](const auto& e) {
      return e.key() == reviewed.key();
    });
    if (it == _entries.end())
      continue;
    // With 3 runs to leave, an entry at 2 clean runs reaches 3 here and goes.
    if (++it->cleanRuns >= _runsToLeave) {
      _entries.erase(it);
      _learned = std::min<qint64>(_learned + 1, MistakeEntry::kLargestCount);
    }
  }
}

bool MistakeBook::remove(const MistakeKey& key) {
  return _entries.removeIf([&key](const MistakeEntry& e) { return e.key() == key; }) > 0;
}

bool MistakeBook::markKnown(const MistakeKey& key) {
  if (!remove(key))
    return false;
  _learned = std::min<qint64>(_learned + 1, MistakeEntry::kLargestCount);
  return true;
}

void MistakeBook::clear() {
  _entries.clear();
}

MistakeBook::Joined MistakeBook::join(const MistakeBook& other) {
  Joined joined;
  // A notebook of months may hold thousands of entries; each is looked up once.
  const auto keyText = [](const MistakeEntry& e) {
    // The zero characters keep the parts apart: without them "ab" + "c" and "a" + "bc" would share
    // a key.
    return name(e.script) + QChar(0) + e.text + QChar(0) + e.typed;
  };
  QHash<QString, qsizetype> places;
  places.reserve(_entries.size() + other._entries.size());
  // Indexes rather than pointers, because appending below may move the entries.
  for (qsizetype i = 0; i < _entries.size(); ++i) places.insert(keyText(_entries[i]), i);
  for (const MistakeEntry& theirs : other._entries) {
    const QString key = keyText(theirs);
    const auto place = places.constFind(key);
    if (place == places.cend()) {
      places.insert(key, _entries.size());
      _entries.append(theirs);
      ++joined.added;
      continue;
    }
    MistakeEntry* const it = &_entries[*place];
    // On equal times our own copy counts as the later one.
    const bool theirsLater = theirs.lastMissed > it->lastMissed;
    const MistakeEntry& later = theirsLater ? theirs : *it;
    const MistakeEntry& earlier = theirsLater ? *it : theirs;
    // Starts as a copy of the later entry, which brings its last miss and clean runs along.
    // `later` or `earlier` refers to `*it`, so `*it` is overwritten only once the merge is
    // complete.
    MistakeEntry entry = later;
    // Counts of 7 and 5 give 7, not 12.
    entry.count = std::max(it->count, theirs.count);
    if (entry.pinyin.isEmpty())
      entry.pinyin = earlier.pinyin;
    entry.typedInstead = mergedTypedInstead(later.typedInstead, earlier.typedInstead);
    // A copy that brings nothing new is not reported as updated, so joining the same backup twice
    // adds and updates nothing the second time.
    if (entry != *it) {
      *it = std::move(entry);
      ++joined.updated;
    }
  }
  _learned = std::max(_learned, other._learned);
  _sort();
  return joined;
}

MistakeList MistakeBook::startReview(GameScript script) {
  MistakeList chosen = entriesOf(script);
  if (chosen.size() > kReviewSize)
    chosen.resize(kReviewSize);
  // Replaces the previous snapshot of this script; the other script's stays.
  _review[slotOf(script)] = chosen;
  return chosen;
}

const MistakeList& MistakeBook::reviewEntries(GameScript script) const {
  return _review[slotOf(script)];
}

void MistakeBook::_sort() {
  // Stable, so entries the order does not tell apart keep their places.
  std::stable_sort(_entries.begin(), _entries.end(), mistakeComesFirst);
}

Json MistakeBook::toJson() const {
  Json entries = Json::array();
  for (const MistakeEntry& entry : _entries) entries.push_back(entry.toJson());
  return Json{{"runsToLeave", _runsToLeave}, {"learned", _learned}, {"entries", entries}};
}

MistakeBook MistakeBook::fromJson(const Json& value) {
  requireObject(value, "the mistake notebook");
  MistakeBook book;
  const qint64 runs = requireInt(value, "runsToLeave");
  // Clamped while still 64 bits wide, so a huge number becomes the upper limit instead of wrapping
  // in the cast. Unlike the setting, a learned count out of range is refused.
  book._runsToLeave = static_cast<int>(
      std::clamp<qint64>(runs, kFewestRunsToLeave, kMostRunsToLeave));
  book._learned = requireInt(value, "learned");
  if (book._learned < 0 || book._learned > MistakeEntry::kLargestCount)
    throw JsonFieldError("\"learned\" is out of range");
  for (const Json& object : requireArrayField(value, "entries")) {
    MistakeEntry entry = MistakeEntry::fromJson(object);
    if (book.find(entry.key()))
      throw JsonFieldError("a mistake is listed twice");
    book._entries.append(std::move(entry));
  }
  book._sort();
  return book;
}
