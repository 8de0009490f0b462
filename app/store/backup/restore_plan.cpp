/*
 * Works out a restore in memory: `make` merges the backup into the current data, counts each
 * difference in the preview and encodes just the files that change. The describing functions then
 * turn that preview into text without looking at the data again. The join helpers report through
 * counters that live in the preview, and these counters later decide which files are written, so
 * the merging has to come before the choice of files.
 */
#include "store/backup/restore_plan.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

#include "models/moment.h"
#include "store/backup/backup_document.h"

namespace {

// The store's own form of a collection file.
template <typename List>
QByteArray encodeList(const List& items) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(item.toJson());
  return QByteArray::fromStdString(array.dump(2));
}

// Joins `incoming` into `list` by id: new items are appended, an item both hold takes
// the incoming copy only when that was updated later. Counts what it did.
template <typename List>
List joinById(const List& current, const List& incoming, int& added, int& updated) {
  // `places` maps each id to its index in `result`. Indexes stay valid because items are only
  // appended or overwritten, never removed or moved. With A and B current, both updated at 5, and
  // A at 7, B at 5 and C at 1 incoming, A is replaced, B stays because equal times favour the
  // current copy, and C is appended: one added, one updated.
  List result = current;
  QHash<QString, qsizetype> places;
  for (qsizetype i = 0; i < result.size(); ++i) places.insert(result[i].id, i);
  for (const auto& item : incoming) {
    const auto place = places.constFind(item.id);
    if (place == places.cend()) {
      // Registering the new id lets a second incoming item with the same id be compared with this
      // one instead of being appended again. The index is taken before the append, when the size
      // is the place the item will get.
      places.insert(item.id, result.size());
      result.append(item);
      ++added;
    } else if (item.updatedAt > result[*place].updatedAt) {
      result[*place] = item;
      ++updated;
    }
  }
  return result;
}

RecordList joinRecords(const RecordList& current, const RecordList& incoming, int& added) {
  RecordList result = current;
  // A record has no later version to prefer: a known id is skipped and the current copy stays. Ids
  // from the backup join the set too, so a record repeated inside the backup is added once.
  QSet<QString> ids;
  ids.reserve(current.size() + incoming.size());
  for (const PracticeRecord& record : current) ids.insert(record.id.toString());
  for (const PracticeRecord& record : incoming) {
    if (ids.contains(record.id.toString()))
      continue;
    ids.insert(record.id.toString());
    result.append(record);
    ++added;
  }
  // Stable, so records of the same moment keep the order they had.
  std::stable_sort(result.begin(), result.end(),
                   [](const auto& a, const auto& b) { return a.date > b.date; });
  return result;
}

// The number of presses a key's statistics rest on; an absent count reads as zero.
qint64 samplesOf(const Json& key) {
  return key.value("hits", qint64(0)) + key.value("misses", qint64(0));
}

// Works on the JSON form, so a key's statistics move over whole, with all their fields from one
// side. With 42 samples of a key here and 51 in the backup, the backup's entry replaces the
// current one and the result is 51, not 93. On a tie the current entry stays. The run count is
// likewise the larger of the two, not the sum.
KeyStats joinKeyStats(const KeyStats& current, const KeyStats& incoming) {
  Json merged = current.toJson();
  const Json other = incoming.toJson();
  merged["runs"] = std::max(current.runs(), incoming.runs());
  Json& keys = merged["keys"];
  for (const auto& [key, stat] : other["keys"].items()) {
    // The `contains` test has to come first, since indexing a missing key on a mutable object
    // would create it.
    if (!keys.contains(key) || samplesOf(stat) > samplesOf(keys[key]))
      keys[key] = stat;
  }
  return KeyStats::fromJson(merged);
}

QString dayText(qint64 micros) {
  return localDate(micros).toString(QStringLiteral("yyyy年M月d日"));
}

}  // namespace

// Must cover each field that stands for a change: `describeChanges` and `summary` report that
// nothing changes when this is false, whatever the other fields say.
bool RestorePreview::changesAnything() const {
  return newRecords > 0 || newArticles > 0 || updatedArticles > 0 || newWritingEntries > 0 ||
         updatedWritingEntries > 0 || newWordLists > 0 || updatedWordLists > 0 ||
         newMistakes > 0 || updatedMistakes > 0 || keyStatsChange || mistakeCountChange ||
         mistakeSettingChange || settingsChange;
}

namespace restoreplan {

// Neither argument is modified. The preview first takes the backup's own totals, then the
// differences found while merging, and the last part turns those differences into the list of
// files to write.
RestorePlan make(const DataSet& current, const BackupDocument& backup, bool includeSettings) {
  const DataSet& incoming = backup.data;
  RestorePlan plan;
  RestorePreview& preview = plan.preview;
  preview.createdAt = backup.manifest.createdAt;
  preview.programVersion = backup.manifest.programVersion;
  preview.records = static_cast<int>(incoming.records.size());
  preview.articles = static_cast<int>(incoming.articles.size());
  preview.writingEntries = static_cast<int>(incoming.writingEntries.size());
  preview.keys = static_cast<int>(incoming.keyStats.keys().size());
  preview.wordLists = static_cast<int>(incoming.wordLists.size());
  preview.mistakes = static_cast<int>(incoming.mistakes.entries().size());
  // The notebook's file carries a setting of its own, so a backup with that file counts as having
  // settings even when "settings.json" is absent.
  preview.hasSettings = incoming.settings.has_value() || incoming.has(datafiles::kMistakes);
  preview.dateRange = incoming.recordDateRange();

  DataSet& merged = plan.merged;
  merged.records = joinRecords(current.records, incoming.records, preview.newRecords);
  merged.articles = joinById(current.articles, incoming.articles, preview.newArticles,
                             preview.updatedArticles);
  merged.writingEntries = joinById(current.writingEntries, incoming.writingEntries,
                                   preview.newWritingEntries, preview.updatedWritingEntries);
  // The join leaves an updated entry at its old place and puts new ones at the end, so the order
  // by update time has to be restored here.
  std::stable_sort(merged.writingEntries.begin(), merged.writingEntries.end(),
                   [](const auto& a, const auto& b) { return a.updatedAt > b.updatedAt; });
  merged.keyStats = joinKeyStats(current.keyStats, incoming.keyStats);
  // The key join counts nothing, so the change is found by comparing the result with what was
  // there.
  preview.keyStatsChange = merged.keyStats != current.keyStats;
  merged.wordLists = joinById(current.wordLists, incoming.wordLists, preview.newWordLists,
                              preview.updatedWordLists);
  // The notebook joins in place, so it starts as a copy of the current one, and the untouched
  // original remains for the comparison of learned counts below.
  merged.mistakes = current.mistakes;
  const MistakeBook::Joined joined = merged.mistakes.join(incoming.mistakes);
  preview.newMistakes = joined.added;
  preview.updatedMistakes = joined.updated;
  preview.mistakeCountChange = merged.mistakes.learned() != current.mistakes.learned();
  if (includeSettings && incoming.has(datafiles::kMistakes))
    preview.mistakeSettingChange = merged.mistakes.setRunsToLeave(incoming.mistakes.runsToLeave());
  merged.settings = current.settings;
  // The settings object is replaced as a whole, not merged key by key. Equal settings raise no
  // flag, so asking for settings that are already in force writes no file.
  if (includeSettings && incoming.settings && incoming.settings != current.settings) {
    merged.settings = incoming.settings;
    preview.settingsChange = true;
  }

  // Each changed file, in the backup's bytes when it comes out the same.
  const auto change = [&](const QString& name, bool changed, bool sameAsBackup,
                          const std::function<QByteArray()>& encode) {
    if (!changed)
      return;
    plan.changedFiles.append(name);
    // The `has` test matters when the backup lacks the file: its empty field could equal the
    // merged one, yet there would be no bytes to reuse. `encode` is a callback so that a large
    // collection is serialized only when its bytes are needed.
    merged.files.insert(name, sameAsBackup && incoming.has(name) ? incoming.files[name] : encode());
  };
  // `settingsChange` is set only when the backup has settings, and `decode` stores their bytes
  // along with them, so the empty encoder is a placeholder that such a set does not reach.
  change(datafiles::kSettings, preview.settingsChange, true, [] { return QByteArray(); });
  // The flag comes from the count of new records, not from comparing the lists, so a mere
  // difference in order does not rewrite the file.
  change(datafiles::kRecords, preview.newRecords > 0, merged.records == incoming.records,
         [&] { return encodeList(merged.records); });
  change(datafiles::kKeyStats, preview.keyStatsChange, merged.keyStats == incoming.keyStats,
         [&] { return QByteArray::fromStdString(merged.keyStats.toJson().dump(2)); });
  change(datafiles::kArticles, preview.newArticles + preview.updatedArticles > 0,
         merged.articles == incoming.articles, [&] { return encodeList(merged.articles); });
  change(datafiles::kWritingEntries,
         preview.newWritingEntries + preview.updatedWritingEntries > 0,
         merged.writingEntries == incoming.writingEntries,
         [&] { return encodeList(merged.writingEntries); });
  change(datafiles::kWordLists, preview.newWordLists + preview.updatedWordLists > 0,
         merged.wordLists == incoming.wordLists, [&] { return encodeList(merged.wordLists); });
  // Compared as written: the review lesson's snapshot is no part of the file.
  change(datafiles::kMistakes,
         preview.newMistakes + preview.updatedMistakes > 0 || preview.mistakeCountChange ||
             preview.mistakeSettingChange,
         merged.mistakes.toJson() == incoming.mistakes.toJson(),
         [&] { return QByteArray::fromStdString(merged.mistakes.toJson().dump(2)); });
  return plan;
}

QStringList describeBackup(const RestorePreview& preview) {
  QStringList lines;
  lines.append(QStringLiteral("备份时间：") + dayText(preview.createdAt) + QLatin1Char(' ') +
               QDateTime::fromMSecsSinceEpoch(preview.createdAt / 1000)
                   .toString(QStringLiteral("HH:mm")) +
               (preview.programVersion.isEmpty()
                    ? QString()
                    : QStringLiteral("（键织 ") + preview.programVersion + QStringLiteral("）")));
  QString records = QStringLiteral("练习记录：%1 条").arg(preview.records);
  // A backup without records has no range, and the line then ends after the count.
  if (preview.dateRange) {
    records += QStringLiteral("，%1 至 %2")
                   .arg(dayText(preview.dateRange->first), dayText(preview.dateRange->second));
  }
  lines.append(records);
  lines.append(QStringLiteral("文章 %1 篇 · 书写 %2 篇 · 按键统计 %3 个键%4")
                   .arg(preview.articles)
                   .arg(preview.writingEntries)
                   .arg(preview.keys)
                   .arg(preview.hasSettings ? QStringLiteral(" · 含设置") : QString()));
  lines.append(QStringLiteral("词库 %1 个 · 错题 %2 个")
                   .arg(preview.wordLists)
                   .arg(preview.mistakes));
  return lines;
}

QStringList describeChanges(const RestorePreview& preview) {
  if (!preview.changesAnything())
    return {QStringLiteral("备份中的内容都已在本机，恢复不会改变任何数据。")};
  QStringList lines;
  if (preview.newRecords > 0)
    lines.append(QStringLiteral("新增 %1 条练习记录").arg(preview.newRecords));
  if (preview.newArticles > 0)
    lines.append(QStringLiteral("新增 %1 篇文章").arg(preview.newArticles));
  if (preview.updatedArticles > 0)
    lines.append(QStringLiteral("%1 篇文章换成备份中较新的版本").arg(preview.updatedArticles));
  if (preview.newWritingEntries > 0)
    lines.append(QStringLiteral("新增 %1 篇书写").arg(preview.newWritingEntries));
  if (preview.updatedWritingEntries > 0)
    lines.append(
        QStringLiteral("%1 篇书写换成备份中较新的版本").arg(preview.updatedWritingEntries));
  if (preview.newWordLists > 0)
    lines.append(QStringLiteral("新增 %1 个词库").arg(preview.newWordLists));
  if (preview.updatedWordLists > 0)
    lines.append(QStringLiteral("%1 个词库换成备份中较新的版本").arg(preview.updatedWordLists));
  if (preview.newMistakes > 0)
    lines.append(QStringLiteral("新增 %1 个错题").arg(preview.newMistakes));
  // An entry may be merged from both sides, so the wording speaks of merging, not of a newer
  // version. The learned count gets its own line only when no new or updated entry is reported;
  // otherwise those lines already stand for the notebook's change.
  if (preview.updatedMistakes > 0)
    lines.append(QStringLiteral("%1 个错题合并备份中的记录").arg(preview.updatedMistakes));
  else if (preview.mistakeCountChange && preview.newMistakes == 0)
    lines.append(QStringLiteral("合并错题本的已掌握数"));
  if (preview.keyStatsChange)
    lines.append(QStringLiteral("合并按键统计"));
  if (preview.mistakeSettingChange)
    lines.append(QStringLiteral("错题本的设置换成备份中的设置"));
  if (preview.settingsChange)
    lines.append(QStringLiteral("设置换成备份中的设置"));
  return lines;
}

QString summary(const RestorePreview& preview) {
  if (!preview.changesAnything())
    return QStringLiteral("备份中的内容都已在本机，没有需要恢复的数据。");
  // Two new records and changed key statistics give "已恢复：新增 2 条练习记录，合并按键统计。".
  return QStringLiteral("已恢复：") + describeChanges(preview).join(QStringLiteral("，")) +
         QStringLiteral("。");
}

}  // namespace restoreplan
