#pragma once
// The learner's mistake notebook ("错题本"), kept in "mistakes.json": the characters and
// words that took a wrong key in practice and games, most often and most recently
// missed first, and how many review runs in a row must type an entry cleanly before it
// leaves (a setting of the notebook, 3 unless the learner changes it). A finished run
// joins it whole with `takeRun`: what it mistyped is added or counted again (a correct
// retype later in the same run takes nothing back); a run of the notebook's own review
// lesson also counts every reviewed entry it typed cleanly, and lets go of those that
// reached the number. Entries the learner marks as known leave too and are counted as
// learned; a deleted entry simply goes. The review lesson is made from a snapshot taken
// when the learner starts it, so the lesson stays the same while the notebook changes
// under it. A value type; the store hands a copy to its writer thread.

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "models/json_fields.h"
#include "models/mistake_entry.h"

class MistakeTally;

class MistakeBook {
 public:
  // The review runs an entry must pass cleanly before it leaves: the default and the
  // range the setting is held to.
  static constexpr int kDefaultRunsToLeave = 3;
  static constexpr int kFewestRunsToLeave = 1;
  static constexpr int kMostRunsToLeave = 5;
  // How many entries one review lesson takes, from the top of the notebook.
  static constexpr int kReviewSize = 24;

  // Every entry in the notebook's order.
  const MistakeList& entries() const { return _entries; }
  // The entries of one script, in the notebook's order.
  MistakeList entriesOf(GameScript script) const;
  bool isEmpty() const { return _entries.isEmpty(); }
  const MistakeEntry* find(const MistakeKey& key) const;
  // Entries that left because they were learned (marked or reviewed away).
  qint64 learned() const { return _learned; }
  int runsToLeave() const { return _runsToLeave; }
  // Clamped to kFewestRunsToLeave … kMostRunsToLeave. Returns true iff it changed.
  bool setRunsToLeave(int runs);

  // Takes one finished run of the lesson `lessonID` at `now` (microseconds since the
  // epoch). Returns true iff the notebook changed.
  bool takeRun(const QString& lessonID, const MistakeTally& run, qint64 now);
  // Removes the entry; returns true iff there was one.
  bool remove(const MistakeKey& key);
  // Removes the entry and counts it as learned; returns true iff there was one.
  bool markKnown(const MistakeKey& key);
  // Removes every entry; the learned count and the setting stay.
  void clear();

  // What join did.
  struct Joined {
    int added = 0;
    int updated = 0;
  };
  // Joins another notebook of the same learner (one restored from a backup) into this
  // one, entry by entry: an entry only `other` has is added; one both have keeps the
  // larger count (the same misses may be in both, so counts are never added up), the
  // later last miss with that copy's clean-review count and pinyin, and what was typed
  // instead in both, the later copy's first. The learned count is the larger of the
  // two; the setting stays.
  Joined join(const MistakeBook& other);

  // Takes the snapshot the review lesson of `script` is made from: its first
  // kReviewSize entries. Returns them; empty when the script has none.
  MistakeList startReview(GameScript script);
  // The snapshot of the latest startReview of `script`; empty before the first.
  const MistakeList& reviewEntries(GameScript script) const;

  // {"runsToLeave": n, "learned": n, "entries": [...]}; the review snapshots are not
  // kept.
  Json toJson() const;
  // Throws JsonFieldError for anything malformed, including an entry listed twice. The
  // entries are put in the notebook's order and the setting is clamped.
  static MistakeBook fromJson(const Json& value);

  bool operator==(const MistakeBook&) const = default;

 private:
  void _sort();
  void _countCleanReview(GameScript script, const MistakeTally& run);

  MistakeList _entries;
  qint64 _learned = 0;
  int _runsToLeave = kDefaultRunsToLeave;
  std::array<MistakeList, 2> _review;
};
