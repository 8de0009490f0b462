#pragma once
// What restoring a backup into the current data would do, worked out before anything
// is written. The backup is merged into the current data, never put in its place:
// records, articles and writing entries are joined by id, so nothing of the current
// data goes and nothing is there twice; an article or entry that both hold stays as
// it is unless the backup's copy was edited later. Records end newest first and
// writing entries most recently updated first, as the store keeps them; articles keep
// their order with the backup's new ones after them. Per-key statistics are joined key
// by key, each key keeping the larger count (the same practice may be in both, so they
// are never added up). Own word lists are joined by id like articles. The mistake
// notebook is joined entry by entry (see MistakeBook::join); its own setting, how many
// clean reviews let an entry go, changes with the settings. Settings change only when
// the learner asks for it. A merged
// file that comes out the same as the backup's file is written with the backup's
// bytes; one that does not change is not written at all.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "store/backup/data_set.h"

struct BackupDocument;

struct RestorePreview {
  // What the backup holds.
  qint64 createdAt = 0;
  QString programVersion;
  int records = 0;
  int articles = 0;
  int writingEntries = 0;
  int keys = 0;
  int wordLists = 0;
  int mistakes = 0;
  // Settings to take: "settings.json" or the mistake notebook's own setting.
  bool hasSettings = false;
  std::optional<std::pair<qint64, qint64>> dateRange;  // of its records
  // What the restore changes.
  int newRecords = 0;
  int newArticles = 0;
  int updatedArticles = 0;
  int newWritingEntries = 0;
  int updatedWritingEntries = 0;
  int newWordLists = 0;
  int updatedWordLists = 0;
  int newMistakes = 0;
  int updatedMistakes = 0;
  bool keyStatsChange = false;
  // The notebook changes beyond its entries: its learned count or, with the settings,
  // its own setting.
  bool mistakeCountChange = false;
  bool mistakeSettingChange = false;
  bool settingsChange = false;

  bool changesAnything() const;
};

struct RestorePlan {
  RestorePreview preview;
  // The whole data after the restore; `files` holds the bytes of the changed files.
  DataSet merged;
  // The files to write, in the order of datafiles::names().
  QStringList changedFiles;
};

namespace restoreplan {

// Merges `backup` into `current` (whose `files` need not be filled).
RestorePlan make(const DataSet& current, const BackupDocument& backup, bool includeSettings);

// The preview as lines for the learner: what the backup holds, then what will change.
QStringList describeBackup(const RestorePreview& preview);
QStringList describeChanges(const RestorePreview& preview);
// One line after the restore: "已恢复：新增 12 条记录、1 篇文章……".
QString summary(const RestorePreview& preview);

}  // namespace restoreplan
