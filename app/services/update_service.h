#pragma once
// The update endpoint's client. `check` fetches the manifest "windows/latest.json" below
// the configured base address and answers with the release when it is newer than the
// running version; `download` streams that release's installer into a fresh
// "typeloom-update-…" folder, checks its size and SHA-256 digest before anything else
// may open it, renames it to "typeloom-setup.exe" and marks it as downloaded from the
// Internet. Every request goes over https, follows no redirect and gives up after a
// stretch without progress (15 s unless a test sets less). Each operation has its own
// network client and ends by calling its completion exactly once, on the UI thread;
// destroying the operation's context first aborts it silently and removes whatever it
// wrote. A failed download leaves no folder behind. The service keeps no state between
// operations. UI thread only.

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

#include "services/update_release.h"

class QObject;

// The endpoint folder serving this build.
enum class UpdatePlatform { windows };
QString name(UpdatePlatform platform);

// The end of a check: the newer release, nothing (no newer release, or updates are not
// configured), or an error.
struct UpdateCheckResult {
  std::optional<UpdateRelease> release;
  QString error;  // empty on success

  bool failed() const { return !error.isEmpty(); }
};

// The end of a download: the verified installer file, or an error.
struct UpdateDownloadResult {
  QString installer;
  QString error;  // empty on success

  bool failed() const { return !error.isEmpty(); }
};

class UpdateService {
 public:
  // The version of this build.
  static QString runningVersion();
  // The base address configured for this build (empty: updates are not configured).
  static QString configuredBaseUrl();

  // A service for the given base address and running version; either one that does
  // not parse disables updates.
  UpdateService(const QString& baseUrl, const QString& currentVersion,
                UpdatePlatform platform = UpdatePlatform::windows);
  virtual ~UpdateService() = default;

  // The service of this application: the build's base address, version "1.1.9".
  static UpdateService forCurrentApp();

  const std::optional<QUrl>& baseUri() const { return _baseUri; }
  const std::optional<UpdateVersion>& currentVersion() const { return _currentVersion; }
  // True when both the base address and the running version are usable.
  virtual bool isEnabled() const { return _baseUri.has_value() && _currentVersion.has_value(); }
  // The version text handed to the constructor.
  const QString& currentVersionText() const { return _currentVersionText; }

  // The addresses on the endpoint (only meaningful while enabled).
  QUrl manifestUrl() const;
  QUrl installerUrl(const QString& version) const;

  // How long a request may go without progress: connecting, waiting for the response
  // head, between two chunks of a body, and for the whole manifest body.
  void setTimeoutMs(int ms) { _timeoutMs = ms; }
  int timeoutMs() const { return _timeoutMs; }
  // The TLS settings of every request (tests trust their own certificate authority
  // here); the system's defaults otherwise.
  void setSslConfiguration(const QSslConfiguration& configuration) { _ssl = configuration; }

  // Runs `done` once with the newer release, nothing, or the error. Makes no request
  // when updates are disabled.
  virtual void check(QObject* context, std::function<void(UpdateCheckResult)> done) const;

  // Downloads `release` into a new folder inside `folder`, calling `onProgress` with the
  // fraction received (0 … 1) after each chunk is written, then `done` once with the
  // verified installer or the error.
  virtual void download(const UpdateRelease& release, const QString& folder, QObject* context,
                        std::function<void(double)> onProgress,
                        std::function<void(UpdateDownloadResult)> done) const;

  // True when `file` is exactly `release.size` bytes long and its SHA-256 digest is
  // `release.sha256`; false when either differs or the file cannot be read. Reads the
  // whole file; safe to call from any thread (the controller hashes on a worker).
  virtual bool verifyInstaller(const QString& file, const UpdateRelease& release) const;

 private:
  std::optional<QUrl> _baseUri;
  std::optional<UpdateVersion> _currentVersion;
  QString _currentVersionText;
  UpdatePlatform _platform = UpdatePlatform::windows;
  int _timeoutMs = 15000;
  std::optional<QSslConfiguration> _ssl;
};
