#pragma once
// Whether the store's files are saved, and if not, why. The store keeps one SaveHealth:
// a problem of the data folder itself (it could not be opened or created at start), and
// for every file whose latest write failed, the step that failed and the system's
// reason. Keyed by file name, so any file the store writes takes part. A value type,
// read on the UI thread; `describe` gives the short reason told to the learner.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The step of saving that failed.
enum class SaveStep {
  folder,  // the data folder could not be opened or created
  write,   // writing the new content failed
  rename,  // the new content could not replace the file
};

// What the failure comes down to, as far as the folder tells.
enum class SaveCause {
  diskFull,
  noPermission,
  readOnly,
  notAFolder,     // a file (or something else) holds the data folder's place
  folderMissing,  // the data folder is not there (and nothing else explains why)
  other,
};

struct SaveProblem {
  SaveStep step = SaveStep::write;
  SaveCause cause = SaveCause::other;
  QString error;  // the system's own message, for the diagnostics

  bool operator==(const SaveProblem&) const = default;
};

// The learner's words for `problem`: "磁盘空间已满", "没有写入权限" …
QString describe(const SaveProblem& problem);

class SaveHealth {
 public:
  // Nothing is waiting to be saved and the data folder is usable.
  bool isHealthy() const { return !_folderProblem && _unsaved.isEmpty(); }

  // The data folder (native separators); empty when the system names none.
  const QString& folder() const { return _folder; }
  const std::optional<SaveProblem>& folderProblem() const { return _folderProblem; }
  // The files whose latest content is not on the disk, by name.
  QStringList unsavedFiles() const { return _unsaved.keys(); }
  std::optional<SaveProblem> problemOf(const QString& name) const;
  // The problem the learner is told about: the folder's, else that of the file that
  // failed first among those still unsaved.
  std::optional<SaveProblem> leadingProblem() const;

  // Each returns whether the health changed.
  bool setFolder(const QString& folder);
  bool setFolderProblem(std::optional<SaveProblem> problem);
  bool markUnsaved(const QString& name, const SaveProblem& problem);
  bool markSaved(const QString& name);

  bool operator==(const SaveHealth&) const = default;

 private:
  QString _folder;
  std::optional<SaveProblem> _folderProblem;
  QMap<QString, SaveProblem> _unsaved;
  QStringList _failureOrder;  // the unsaved files, by when they first failed
};
