/*
 * Finds poems by substring tests on keys prepared when the index is built. The constructor lowers
 * each poem's search text and derives pinyin keys for title and author; a search then normalizes
 * the query once and compares it with those keys in list order. Positions in the results are
 * positions in the list given to the constructor, so the index fits only that list and order.
 */
#include "data/poem_search.h"

#include "data/article_lesson.h"
#include "models/article.h"

namespace {

// The toneless pinyin of `text` with and without the syllables' letters after the first:
// "静夜思" → ("jingyesi", "jys"). Characters without a reading are left out; Latin
// letters and digits count as themselves.
std::pair<QString, QString> pinyinKeys(const QString& text, const PoemSearchIndex::Reading& readingOf) {
  QString full;
  QString initials;
  for (const QChar ch : text) {
    if (isChineseCharacter(ch.unicode())) {
      const std::optional<QString> reading = readingOf(ch.unicode());
      if (!reading)
        continue;
      const QString typed = normalizePinyin(*reading);
      // An empty reading must be skipped, since front() needs at least one character.
      if (typed.isEmpty())
        continue;
      full += typed;
      initials += typed.front();
    } else if (ch.isLetterOrNumber() && ch.unicode() < 0x80) {
      full += ch.toLower();
      initials += ch.toLower();
    }
  }
  return {full, initials};
}

// A query of Latin letters (with spaces or apostrophes between syllables) as the letters
// alone; none for any other query.
std::optional<QString> pinyinNeedle(const QString& needle) {
  // The needle is already lower case here, so "Jing ye si" arrives as "jing ye si" and gives
  // "jingyesi". One digit or Chinese character makes the whole query non-pinyin. Returning none
  // when no letter is left matters, because an empty string is contained in every key.
  QString letters;
  for (const QChar ch : needle) {
    if (ch >= u'a' && ch <= u'z')
      letters += ch;
    else if (ch != u' ' && ch != u'\'')
      return std::nullopt;
  }
  return letters.isEmpty() ? std::nullopt : std::optional<QString>(letters);
}

}  // namespace

// `readingOf` is used only while the keys are made and is not kept.
PoemSearchIndex::PoemSearchIndex(const QList<PoemPtr>& poems, const Reading& readingOf) {
  _keys.reserve(poems.size());
  for (const PoemPtr& poem : poems) {
    Keys keys;
    keys.text = poem->searchText().toLower();
    keys.title = poem->title;
    std::tie(keys.titlePinyin, keys.titleInitials) = pinyinKeys(poem->title, readingOf);
    std::tie(keys.authorPinyin, keys.authorInitials) = pinyinKeys(poem->author, readingOf);
    _keys.append(std::move(keys));
  }
}

PoemSearchIndex::Found PoemSearchIndex::find(const QString& query, const std::function<bool(int)>& keep) const {
  const QString needle = query.trimmed().toLower();
  const std::optional<QString> letters = pinyinNeedle(needle);
  QList<int> exact;
  QList<int> others;
  for (int i = 0; i < _keys.size(); ++i) {
    if (!keep(i))
      continue;
    const Keys& keys = _keys.at(i);
    if (needle.isEmpty()) {
      // An empty query matches no title exactly, so its poems go here and exactCount stays 0.
      others.append(i);
      continue;
    }
    // The title is compared with the query in its own case, unlike the search text, which was
    // lowered.
    const bool titleIsQuery =
        keys.title == query.trimmed() ||
        (letters && (keys.titlePinyin == *letters || keys.titleInitials == *letters));
    if (titleIsQuery) {
      exact.append(i);
      continue;
    }
    // An author's initials must equal the whole query, while a title's may merely contain it: two
    // letters found somewhere in longer author initials are no match by that test.
    const bool found =
        keys.text.contains(needle) ||
        (letters && (keys.titlePinyin.contains(*letters) || keys.authorPinyin.contains(*letters) ||
                     keys.titleInitials.contains(*letters) || keys.authorInitials == *letters));
    if (found)
      others.append(i);
  }
  // The count is taken before the other matches are appended, so it covers the exact titles alone.
  Found result{exact, exact.size()};
  result.poems.append(others);
  return result;
}
