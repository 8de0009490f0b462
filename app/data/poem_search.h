#pragma once
// The poem library's search: by the characters of a poem's title, author, dynasty, form
// and lines, and by toneless pinyin — a title's or an author's full pinyin with or without
// spaces ("jingyesi", "jing ye si", "libai") and the initials of a title or an author
// ("jys", "lb"). The keys of every poem are made once, so a query costs one pass of
// substring tests. A poem whose title is the query itself (in characters, full pinyin or
// initials) comes first; the rest keep catalog order. Immutable once built.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "models/poem.h"

class PoemSearchIndex {
 public:
  // The pinyin with tone marks of one character; none when it has no reading.
  using Reading = std::function<std::optional<QString>(char32_t)>;

  PoemSearchIndex() = default;
  PoemSearchIndex(const QList<PoemPtr>& poems, const Reading& readingOf);

  struct Found {
    QList<int> poems;          // positions in the catalog's list: exact titles first
    qsizetype exactCount = 0;  // how many of them lead as exact title matches
  };
  // The poems that `query` finds among those `keep` accepts (by position). A query that
  // is empty after trimming finds all.
  Found find(const QString& query, const std::function<bool(int)>& keep) const;

  qsizetype size() const { return _keys.size(); }

 private:
  struct Keys {
    QString text;             // the search text, lower case
    QString title;            // as it is
    QString titlePinyin;      // "jingyesi"
    QString titleInitials;    // "jys"
    QString authorPinyin;     // "libai"
    QString authorInitials;   // "lb"
  };
  QList<Keys> _keys;
};
