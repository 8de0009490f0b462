#pragma once
// StoreFiles is AppStore's side of the disk: it opens the data folder (creating it, and
// clearing what an interrupted save left there), reads a file whole and keeps an
// unreadable one aside, queues the rewrites on the store's writer thread, and keeps the
// save health from what that thread reports. A data folder that could not be opened at
// start is tried again on `retry` and at close; files found there then are kept, not
// replaced. It lives on the UI thread with its store; only the writer's report arrives
// from the writer thread, and is taken over on the UI thread.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "store/save_health.h"
#include "store/store_writer.h"

class Clock;
class StoreFileSystem;

// A file of the data folder that could not be read at start and was moved aside under
// `asideName` in the same folder, so that the learner can still get at it.
struct SetAsideFile {
  QString name;
  QString asideName;

  bool operator==(const SetAsideFile&) const = default;
};

class StoreFiles : public QObject {
  Q_OBJECT

 public:
  // `clock` names the files kept aside. An empty `dataFolder` means defaultFolder(),
  // looked up each time the folder is opened. `fileSystem` must outlive this.
  StoreFiles(Clock& clock, QString dataFolder, StoreFileSystem& fileSystem,
             QObject* parent = nullptr);
  // Tries once more to save whatever is unsaved, then waits until every queued write
  // has reached the disk. Signals nothing.
  ~StoreFiles() override;

  // The platform's per-user data folder + "/Typeloom"; empty when there is none.
  static QString defaultFolder();

  // Opens the data folder at start. Returns true iff it is usable; otherwise the save
  // health holds the folder's problem and a diagnostic is printed.
  bool open();
  // The data folder once `open` succeeded; empty before, or when it failed.
  const QString& directory() const { return _directory; }
  const SaveHealth& health() const { return _health; }

  // Hands the bytes of the data folder's file `name` to `decode`, which copies what it
  // keeps and throws std::exception when it cannot make sense of them. Nothing is
  // called when the file is not there. When it cannot be read or decoded, a diagnostic
  // is printed and the file is moved aside at once (see setAsideFiles); when even that
  // fails, it is moved aside before anything replaces it. Called at start only, before
  // anything is queued for `name`.
  void read(const QString& name, const std::function<void(const QByteArray&)>& decode);
  // The files moved aside by `read` and `noteSetAside` since start, in that order.
  const std::vector<SetAsideFile>& setAsideFiles() const { return _setAside; }
  // Tells that the store kept `name` aside as `asideName` by other means.
  void noteSetAside(const QString& name, const QString& asideName);
  // Queues the replacement of `name` with the text of `encode`.
  void write(const QString& name, StoreWriter::Encoder encode);
  // The writer thread and the file system, for the store's records journal.
  StoreWriter& writer() { return *_writer; }
  StoreFileSystem& fileSystem() { return _fileSystem; }
  // Blocks until every write queued so far has finished; the save health then
  // reflects them.
  void waitForPendingWrites();
  // Tries again to save every unsaved file with its latest content, first opening the
  // data folder when that failed before. Returns at once; retried() follows when the
  // attempt is over.
  void retry();

 Q_SIGNALS:
  void healthChanged();
  void retried();

 private:
  struct WriteReport {
    QString name;
    std::optional<SaveProblem> problem;
  };

  // Creates the data folder and makes it the one written to; the problem when it fails.
  std::optional<SaveProblem> _openDirectory();
  // The same after `open` could not: files found there are kept, not replaced.
  void _openDirectoryLate();
  // Called on the writer thread.
  void _receiveReport(const QString& name, const std::optional<SaveProblem>& problem);
  // Applies the writer's reports to the save health, announcing changes when `notify`.
  void _applyReports(bool notify = true);

  Clock& _clock;
  StoreFileSystem& _fileSystem;
  QString _dataFolder;
  QString _directory;
  SaveHealth _health;
  std::mutex _reportMutex;
  std::vector<WriteReport> _reports;  // guarded by _reportMutex
  std::vector<SetAsideFile> _setAside;
  std::unique_ptr<StoreWriter> _writer;
};
