#pragma once
// The state machine behind everything the user sees of updates: it runs the update
// service, remembers the newer release, the downloaded installer and the download
// progress, and starts the verified installer. `changed()` is emitted on every change of
// phase and at most once per whole percent of progress. The busy phases (checking,
// downloading, opening) refuse every operation, so two quick clicks start one download.
// Errors never leave the controller: each becomes a failure phase, and the technical
// message goes to the debug output. After `dispose()` nothing is announced any more and
// a started installer no longer ends the application. The installer is hashed again on
// a worker thread before it runs, so that "正在打开安装包…" is painted meanwhile. Old
// download folders are removed at start and after every check, all but the one of the
// installer still kept. UI thread only.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "services/update_service.h"
#include "services/worker_thread.h"

// The index values are stable: the update card picks its status text by them.
enum class UpdatePhase {
  idle = 0,
  checking = 1,
  current = 2,
  available = 3,
  downloading = 4,
  ready = 5,
  opening = 6,
  checkFailed = 7,
  downloadFailed = 8,
  openFailed = 9,
};

class UpdateController final : public QObject {
  Q_OBJECT

 public:
  // Hands the verified installer to the system; true when it was started.
  using InstallerOpener = std::function<bool(const QString& installer)>;

  explicit UpdateController(std::unique_ptr<UpdateService> service, QObject* parent = nullptr);
  ~UpdateController() override;

  const UpdateService& service() const { return *_service; }
  // False when updates are not configured for this build.
  bool isEnabled() const { return _service->isEnabled(); }
  UpdatePhase phase() const { return _phase; }
  bool isBusy() const;
  const std::optional<UpdateRelease>& release() const { return _release; }
  // The downloaded, verified installer; empty when there is none.
  const QString& installer() const { return _installer; }
  // 0 … 1 while downloading.
  double progress() const { return _progress; }
  const std::optional<QString>& skippedVersion() const { return _skippedVersion; }
  bool isDisposed() const { return _disposed; }

  // Where downloads go (the system's temporary folder unless set).
  void setDownloadFolder(const QString& folder) { _downloadFolder = folder; }
  // How the installer is started; by default the system's handler on Windows, and
  // nothing elsewhere (a Windows installer is never run on another system).
  void setInstallerOpener(InstallerOpener opener) { _openInstaller = std::move(opener); }
  // What ends the application once the installer runs (by default the event loop's
  // ordinary exit with code 0, so that pending saves still finish).
  void setQuit(std::function<void()> quit) { _quit = std::move(quit); }

  // Looks for a newer release. An automatic check stays silent: it ends in `idle`
  // instead of `current` or `checkFailed`. `finished` runs when the check has ended
  // (not when it was refused).
  void check(bool automatic = false, std::function<void()> finished = {});
  // The check at start-up: when it finds a release and `mayOffer` still agrees when it
  // ends, `offer` is called with that release.
  void checkAtStart(std::function<bool()> mayOffer,
                    std::function<void(const UpdateRelease&)> offer);
  void download();
  // Leaves `ready` without installing; the installer is kept for later.
  void postpone();
  // Verifies the installer again (off the UI thread, in `opening`), then starts it and
  // ends the application.
  void installAndRestart();
  // Forgets the known release and ignores its version until the application ends.
  void skipVersion();
  void dispose();

 Q_SIGNALS:
  void changed();

 private:
  void _setPhase(UpdatePhase phase);
  void _progressed(double fraction);
  void _installVerified(bool verified);
  // Removes every download folder but the kept installer's; never in a busy phase (a
  // running download's folder is not known yet, a running hash reads the installer).
  void _removeOldDownloads();

  std::unique_ptr<UpdateService> _service;
  UpdatePhase _phase = UpdatePhase::idle;
  std::optional<UpdateRelease> _release;
  QString _installer;
  double _progress = 0;
  bool _disposed = false;
  std::optional<QString> _skippedVersion;
  QString _downloadFolder;
  InstallerOpener _openInstaller;
  std::function<void()> _quit;
  // The context of the running operations: declared after the service, so they end
  // before it when the controller goes.
  QObject _running;
  // Declared last: going first, it waits for a running hash, which reads the service,
  // and drops its answer with the context.
  WorkerThread<bool> _verifier;
};
