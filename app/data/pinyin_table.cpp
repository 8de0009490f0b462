/*
 * Builds and queries a table of characters and their readings. The constructor sorts the entries
 * and thins them to one per character, and the lookups rely on that order for their binary search.
 */
#include "data/pinyin_table.h"

#include <algorithm>

PinyinTable::PinyinTable(std::vector<Entry> entries) : _entries(std::move(entries)) {
  const auto before = [](const Entry& a, const Entry& b) { return a.character < b.character; };
  // A content image holds the entries in order already.
  if (!std::is_sorted(_entries.begin(), _entries.end(), before))
    std::stable_sort(_entries.begin(), _entries.end(), before);
  // The entries of one character are now together in file order; the last one wins.
  auto kept = _entries.begin();
  // `kept` marks the last entry retained so far. Readings 1 and 2 for one character, then 3 for
  // the next, leave 2 and 3: the 2 overwrites the 1, and the 3 moves up a place.
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it == kept)
      continue;
    if (it->character == kept->character)
      *kept = *it;
    else
      *++kept = *it;
  }
  // In an empty vector `kept` is already the end, so `kept + 1` would be out of range.
  if (!_entries.empty())
    _entries.erase(kept + 1, _entries.end());
  _entries.shrink_to_fit();
}

std::optional<QString> PinyinTable::readingOf(char32_t character) const {
  const auto entry =
      std::lower_bound(_entries.cbegin(), _entries.cend(), character,
                       [](const Entry& e, char32_t wanted) { return e.character < wanted; });
  if (entry == _entries.cend() || entry->character != character)
    return std::nullopt;
  return TextPool::text(entry->reading);
}

QList<char32_t> PinyinTable::characters() const {
  QList<char32_t> result;
  result.reserve(size());
  for (const Entry& entry : _entries) result.append(entry.character);
  return result;
}
