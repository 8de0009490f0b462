#pragma once
// The learner's data files as a backup carries them and as a restore compares them:
// each file's bytes exactly as they were read, beside what those bytes hold (the
// records, the per-key statistics, the articles, the writing entries, the own word
// lists, the mistake notebook and the settings object). `decode` reads a file with the store's own strict readers, so a set that
// decoded is a set the store can load. A value type, cheap to copy.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/article.h"
#include "models/json_fields.h"
#include "models/record.h"
#include "models/word_list.h"
#include "models/writing_entry.h"
#include "store/key_stats.h"
#include "store/mistake_book.h"

namespace datafiles {

inline const QString kSettings = QStringLiteral("settings.json");
inline const QString kRecords = QStringLiteral("records.json");
inline const QString kKeyStats = QStringLiteral("key_stats.json");
inline const QString kArticles = QStringLiteral("articles.json");
inline const QString kWritingEntries = QStringLiteral("writing_entries.json");
inline const QString kWordLists = QStringLiteral("word_lists.json");
inline const QString kMistakes = QStringLiteral("mistakes.json");

// The seven files of the data folder, in the order a backup lists them.
const QStringList& names();

}  // namespace datafiles

struct DataSet {
  // The bytes of each file there is, by name.
  QMap<QString, QByteArray> files;
  RecordList records;
  KeyStats keyStats;
  ArticleList articles;
  WritingEntryList writingEntries;
  WordListList wordLists;
  // Empty without "mistakes.json".
  MistakeBook mistakes;
  // The object of "settings.json"; none without that file.
  std::optional<Json> settings;

  // Reads `bytes` as the data file `name` into the fields above and keeps the bytes.
  // Throws std::exception (JsonFieldError with the reader's message) when they are not
  // a valid file of that name; the set is then unchanged.
  void decode(const QString& name, const QByteArray& bytes);
  bool has(const QString& name) const { return files.contains(name); }

  // The earliest and latest record date (microseconds), none without records.
  std::optional<std::pair<qint64, qint64>> recordDateRange() const;
};
