#pragma once
// The learner's writing entries as plain text files, one "<title>.txt" per entry (UTF-8,
// the entry's text as it is), into a folder of their choosing. A file name is made from
// the entry's display title with everything a file system refuses or reads as a path
// taken out, so a title can never name a file outside the folder; a name that is taken
// (by an earlier entry or a file already there) gets " (2)", " (3)" …: nothing that is
// in the folder is ever replaced.

#include <QString>
#include <QStringList>

#include "models/writing_entry.h"

struct WritingExportOutcome {
  bool ok = false;
  // One line for the learner.
  QString message;
  // The names of the files written, in the entries' order.
  QStringList written;
};

namespace writingexport {

// The file name (without extension) for a title: no path separators, no characters
// Windows refuses, no leading dots, no device names, at most 60 characters; a title
// with nothing left gives "未命名练习".
QString safeBaseName(const QString& title);

// Writes every entry into `folder`, which must exist.
WritingExportOutcome exportEntries(const WritingEntryList& entries, const QString& folder);

}  // namespace writingexport
