/*
 * Drives an update through its phases: check, download, a second verification, opening the
 * installer and quitting. The service's callbacks store their result first and then call
 * _setPhase, so listeners to changed() find the data that belongs to the phase. isBusy() keeps a
 * second check, download or installation from starting during one of them, and also holds back the
 * clearing of old downloads. After dispose() the phase stays as it is and nothing more is emitted.
 */
#include "services/update_controller.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <cmath>

#include "services/update_folders.h"

namespace {

// The installer is a Windows program: on any other system it is kept, never run.
bool openWithSystem(const QString& installer) {
#if defined(Q_OS_WIN)
  return QDesktopServices::openUrl(QUrl::fromLocalFile(installer));
#else
  Q_UNUSED(installer);
  // False makes _installVerified end in openFailed, with the installer's path kept.
  return false;
#endif
}

}  // namespace

UpdateController::UpdateController(std::unique_ptr<UpdateService> service, QObject* parent)
    : QObject(parent),
      _service(std::move(service)),
      _downloadFolder(QDir::tempPath()),
      _openInstaller(&openWithSystem),
      _quit([] { QCoreApplication::exit(0); }) {}

UpdateController::~UpdateController() = default;

bool UpdateController::isBusy() const {
  return _phase == UpdatePhase::checking || _phase == UpdatePhase::downloading ||
         _phase == UpdatePhase::opening;
}

void UpdateController::_setPhase(UpdatePhase phase) {
  if (_disposed) {
    return;
  }
  _phase = phase;
  Q_EMIT changed();
}

// When the call is ignored, `finished` is not called either.
void UpdateController::check(bool automatic, std::function<void()> finished) {
  if (!isEnabled() || isBusy()) {
    return;
  }
  _setPhase(UpdatePhase::checking);
  _service->check(&_running, [this, automatic, finished](const UpdateCheckResult& result) {
    if (result.failed()) {
      qDebug().noquote() << "Update check failed: " + result.error;
      // An automatic check fails quietly; only one the user asked for shows the failure. The
      // release found earlier stays in both cases.
      _setPhase(automatic ? UpdatePhase::idle : UpdatePhase::checkFailed);
    } else {
      _release = result.release;
      _installer.clear();
      // A skipped version counts as no release: a manual check then ends in current, an automatic
      // one in idle.
      if (_release && _release->version == _skippedVersion) {
        _release.reset();
      }
      _setPhase(_release ? UpdatePhase::available
                         : (automatic ? UpdatePhase::idle : UpdatePhase::current));
    }
    // Must follow _setPhase: while the phase is still checking, the removal returns without doing
    // anything.
    _removeOldDownloads();
    if (finished) {
      finished();
    }
  });
}

void UpdateController::checkAtStart(std::function<bool()> mayOffer,
                                    std::function<void(const UpdateRelease&)> offer) {
  _removeOldDownloads();
  check(true, [this, mayOffer = std::move(mayOffer), offer = std::move(offer)] {
    // mayOffer is asked last, so it runs only when there is a release to offer.
    if (!_disposed && _release && _phase == UpdatePhase::available && mayOffer()) {
      offer(*_release);
    }
  });
}

void UpdateController::download() {
  if (!_release || isBusy()) {
    return;
  }
  _progress = 0;
  _setPhase(UpdatePhase::downloading);
  _service->download(
      *_release, _downloadFolder, &_running, [this](double fraction) { _progressed(fraction); },
      [this](const UpdateDownloadResult& result) {
        if (result.failed()) {
          qDebug().noquote() << "Update download failed: " + result.error;
          _setPhase(UpdatePhase::downloadFailed);
          return;
        }
        _installer = result.installer;
        _setPhase(UpdatePhase::ready);
      });
}

void UpdateController::_progressed(double fraction) {
  if (_disposed) {
    return;
  }
  // Listeners hear of whole percents only: after 0.112, a step to 0.114 is silent and 0.121 is
  // reported.
  if (std::floor(fraction * 100) != std::floor(_progress * 100)) {
    _progress = fraction;
    Q_EMIT changed();
  }
}

// Only the phase changes. The installer and release stay, so installAndRestart() still works
// afterwards.
void UpdateController::postpone() {
  if (_phase == UpdatePhase::ready) {
    _setPhase(UpdatePhase::idle);
  }
}

void UpdateController::installAndRestart() {
  if (_installer.isEmpty() || !_release || isBusy()) {
    return;
  }
  _setPhase(UpdatePhase::opening);
  // The file waited in a shared temporary folder: it is checked again right before it
  // runs. Hashing some tens of megabytes takes a while, so the window goes on painting.
  const UpdateService* service = _service.get();
  // The job takes copies of the path and release, so later changes to the members do not reach it;
  // the service itself must outlive the run.
  _verifier.run([service, installer = _installer,
                 release = *_release] { return service->verifyInstaller(installer, release); },
                &_running, [this](bool verified) { _installVerified(verified); });
}

void UpdateController::_installVerified(bool verified) {
  if (!verified) {
    qDebug().noquote() << "Installing the update failed: the installer no longer matches"
                       << "its size and digest";
    // The path is cleared and the opening phase left before the removal, which would otherwise
    // spare this installer or, being busy, do nothing.
    _installer.clear();
    _setPhase(UpdatePhase::downloadFailed);
    _removeOldDownloads();
    return;
  }
  if (_disposed) {
    return;
  }
  if (!_openInstaller(_installer)) {
    qDebug().noquote() << "Installing the update failed: the system did not start" << _installer;
    _setPhase(UpdatePhase::openFailed);
    return;
  }
  // Asked again because dispose() may have been called while the installer was being opened.
  if (!_disposed) {
    _quit();
  }
}

void UpdateController::skipVersion() {
  if (!_release) {
    return;
  }
  // Read before the reset on the next line, which discards the release.
  _skippedVersion = _release->version;
  _release.reset();
  _installer.clear();
  _progress = 0;
  _setPhase(UpdatePhase::idle);
  _removeOldDownloads();
}

void UpdateController::_removeOldDownloads() {
  if (isBusy()) {
    return;
  }
  // The current installer is passed along so that a download waiting to be installed is kept.
  removeOldUpdateFolders(_downloadFolder, _installer);
}

void UpdateController::dispose() {
  _disposed = true;
}
