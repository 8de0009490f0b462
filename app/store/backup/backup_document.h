#pragma once
// The ".typeloom-backup" file: one UTF-8 JSON document that carries every data file of
// a data folder exactly as it was, under a manifest. The manifest names the format and
// its version, the program version and the moment that made it, and counts what the
// files hold; each file comes with its size and its SHA-256, so a file changed or cut
// short after the backup was made is refused. JSON rather than a zip: the data files
// are JSON text already, the program reads JSON with the reader it trusts for every
// other file, no archive library has to be carried onto every platform, and the
// learner can open a backup in any text editor and see what it holds.
//
//   {"format": "typeloom-backup", "formatVersion": 1, "programVersion": "1.1.9",
//    "createdAt": "2026-12-15T09:30:00.000",
//    "counts": {"records": …, "keyStats": …, "articles": …, "writingEntries": …, "settings": 0|1,
//               "wordLists": …, "mistakes": …},
//    "files": [{"name": "records.json", "size": …, "sha256": "…", "text": "…"}, …]}
//
// A backup holds the files the folder had, so every file may be missing. The word
// lists and the mistake notebook came later than the first backups, which neither hold
// them nor count them: a count of theirs may be left out when its file is, and such a
// backup is still of format version 1, since a reader of this version reads it as it
// was meant. (The version goes up only for a change that a reader of the old version
// would misread.)
//
// Reading checks everything before it returns: a foreign file, a cut or damaged one, a
// newer format, a checksum or count that does not match, or a data file the store
// could not load each give a BackupError with a message for the learner.

#include <QByteArray>
#include <QString>

#include <stdexcept>

#include "store/backup/data_set.h"

// A backup that cannot be used; `message()` is the learner's explanation (Chinese).
class BackupError : public std::runtime_error {
 public:
  explicit BackupError(const QString& message)
      : std::runtime_error(message.toStdString()), _message(message) {}
  const QString& message() const { return _message; }

 private:
  QString _message;
};

struct BackupManifest {
  static constexpr int kFormatVersion = 1;

  int formatVersion = kFormatVersion;
  QString programVersion;
  qint64 createdAt = 0;  // microseconds since the epoch
};

struct BackupDocument {
  BackupManifest manifest;
  DataSet data;
};

namespace backupformat {

// The file name extension, with its dot.
inline const QString kExtension = QStringLiteral(".typeloom-backup");

// The document of `data`'s files, made by `programVersion` at `createdAt`.
QByteArray encode(const DataSet& data, const QString& programVersion, qint64 createdAt);
// Reads and checks a whole backup. Throws BackupError.
BackupDocument read(const QByteArray& bytes);

}  // namespace backupformat
