#pragma once
// The character-to-pinyin table of "pinyin.json", held compactly. Its twenty thousand
// characters share about thirteen hundred distinct readings, the same toned syllables
// the practice units show, so each entry is a code point and the handle of its reading
// in the TextPool, and the entries are sorted by code point for a binary search.
// Immutable once built; reading it from several threads at once is safe.

#include <QList>
#include <QString>

#include <optional>
#include <vector>

#include "models/text_pool.h"

class PinyinTable {
 public:
  struct Entry {
    char32_t character = 0;
    TextPool::Handle reading = TextPool::kNone;
  };

  PinyinTable() = default;
  // `entries` in file order; where a character has several entries the last one holds,
  // as it would in a JSON object.
  explicit PinyinTable(std::vector<Entry> entries);

  // The pinyin with tone marks of a character; none when the table has no entry for it.
  std::optional<QString> readingOf(char32_t character) const;
  // The characters that have an entry, in ascending order.
  QList<char32_t> characters() const;
  qsizetype size() const { return static_cast<qsizetype>(_entries.size()); }
  // One entry per character, ascending.
  const std::vector<Entry>& entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;  // ascending by character, one per character
};
