/*
 * Turns the bytes of one data file into typed fields and keeps those bytes beside them under the
 * file's name. The name chooses the reader, and malformed JSON surfaces as JsonFieldError
 * whichever parser met it. The bytes go in last, so a name in `files` means its content was read.
 */
#include "store/backup/data_set.h"

#include <algorithm>

#include "store/json_array_reader.h"
#include "store/record_reader.h"

namespace datafiles {

const QStringList& names() {
  static const QStringList list{kSettings, kRecords, kKeyStats, kArticles, kWritingEntries,
                                kWordLists, kMistakes};
  return list;
}

}  // namespace datafiles

namespace {

Json parseWhole(const QByteArray& bytes) {
  try {
    return Json::parse(bytes.constBegin(), bytes.constEnd());
  } catch (const Json::exception& e) {
    // Callers then meet one exception type for broken syntax and for a wrong field alike.
    throw JsonFieldError(e.what());
  }
}

}  // namespace

void DataSet::decode(const QString& name, const QByteArray& bytes) {
  if (name == datafiles::kRecords) {
    records = readRecords(bytes);
  } else if (name == datafiles::kKeyStats) {
    keyStats = KeyStats::fromJson(parseWhole(bytes));
  } else if (name == datafiles::kArticles) {
    articles = readJsonArrayOf<CustomArticle>(bytes);
  } else if (name == datafiles::kWritingEntries) {
    writingEntries = readJsonArrayOf<WritingEntry>(bytes);
  } else if (name == datafiles::kWordLists) {
    wordLists = readJsonArrayOf<WordList>(bytes);
  } else if (name == datafiles::kMistakes) {
    mistakes = MistakeBook::fromJson(parseWhole(bytes));
  } else if (name == datafiles::kSettings) {
    Json value = parseWhole(bytes);
    // Checked on a local value, so a top-level array or number leaves the earlier settings in
    // place.
    if (!value.is_object())
      throw JsonFieldError("the settings are not a JSON object");
    settings = std::move(value);
  } else {
    throw JsonFieldError("not a data file: " + name.toStdString());
  }
  files.insert(name, bytes);
}

std::optional<std::pair<qint64, qint64>> DataSet::recordDateRange() const {
  if (records.isEmpty())
    return std::nullopt;
  // Scans all records and relies on no order; a single record gives the same date twice.
  const auto [first, last] = std::minmax_element(
      records.cbegin(), records.cend(), [](const auto& a, const auto& b) { return a.date < b.date; });
  return std::make_pair(first->date, last->date);
}
