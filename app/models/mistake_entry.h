#pragma once
// One entry of the learner's mistake notebook ("错题本"): a Chinese character or game
// word with its pinyin, or an English word, that took a wrong key; how often and when
// it was last mistyped, what was typed in its place, and how many review runs in a row
// typed it cleanly. An entry is known by its script, its text and the letters it asks
// for, so the two readings of a character that has two stay apart. A plain value.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/game.h"
#include "models/json_fields.h"

// The lesson ids of the two review lessons the notebook builds: the Chinese entries as
// a Chinese lesson, the English ones as a words lesson.
inline const QString kMistakeReviewChineseID = QStringLiteral("mistakes-chinese");
inline const QString kMistakeReviewEnglishID = QStringLiteral("mistakes-english");

// The script whose review lesson `lessonID` is; nothing for any other lesson.
std::optional<GameScript> mistakeReviewScript(const QString& lessonID);
const QString& mistakeReviewID(GameScript script);

// What identifies an entry.
struct MistakeKey {
  GameScript script = GameScript::english;
  QString text;
  QString typed;

  bool operator==(const MistakeKey&) const = default;
};

struct MistakeEntry {
  // How many of the texts typed in an entry's place are remembered.
  static constexpr int kKeptTypedInstead = 3;
  // Counts a file may hold; beyond any real practice and safe to add to.
  static constexpr qint64 kLargestCount = 1'000'000'000;

  GameScript script = GameScript::english;
  QString text;       // the character, the game word or the English word
  QString pinyin;     // the pinyin with tone marks as shown; empty for English
  QString typed;      // the letters that must be typed for it
  qint64 count = 0;   // occurrences mistyped so far, at least 1
  qint64 lastMissed = 0;  // microseconds since the epoch
  int cleanRuns = 0;  // review runs in a row that typed it without a mistake
  QStringList typedInstead;  // the latest first, at most kKeptTypedInstead

  MistakeKey key() const { return {script, text, typed}; }

  // {"script", "text", "pinyin", "typed", "count", "lastMissed", "cleanRuns",
  // "typedInstead"}.
  Json toJson() const;
  // Throws JsonFieldError for a wrong type, an unknown script, an empty text or typed
  // form, or a count out of range.
  static MistakeEntry fromJson(const Json& object);

  bool operator==(const MistakeEntry&) const = default;
};

using MistakeList = QList<MistakeEntry>;

// Most often first, then most recently: the notebook's order (a stable sort keeps
// entries missed together in the order they were missed).
bool mistakeComesFirst(const MistakeEntry& a, const MistakeEntry& b);
