/*
 * Fetches the update manifest and the installer over HTTP, and judges both before handing anything
 * on. Each request is a heap object parented to the caller's context: it starts its reply, passes
 * through head, body and completion, then posts one result to the context and deletes itself. The
 * manifest is gathered in memory and compared with the running version. The installer goes to a
 * part file in a fresh folder, which the operation owns until the digest matches and the file has
 * been renamed and marked. The service itself builds addresses and requests, and its digest check
 * is the one the download uses.
 */
#include "services/update_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#if defined(Q_OS_LINUX)
#include <sys/xattr.h>
#endif

#include "services/update_folders.h"

#ifndef TYPELOOM_UPDATE_BASE_URL
#define TYPELOOM_UPDATE_BASE_URL ""
#endif

namespace {

// Has to parse as three numbers, or the service counts as disabled. Versions compare numerically,
// so a manifest naming 1.1.10 is newer than 1.1.9 although it sorts lower as text.
const QString kRunningVersion = QStringLiteral("1.1.9");
// Serves both as the last segment of the installer's address and as the local file name, so a
// change here needs the same change on the endpoint.
const QString kInstallerName = QStringLiteral("typeloom-setup.exe");
// The body is written under this name, and the rename comes after verification, so an unfinished
// download never carries the installer's name.
const QString kPartName = QStringLiteral("download.part");
// QTemporaryDir replaces the six X's with random characters. The prefix has to stay the one
// removeOldUpdateFolders() searches for, or old folders pile up.
const QString kFolderTemplate = QLatin1String(kUpdateFolderPrefix) + QStringLiteral("XXXXXX");
constexpr qint64 kChunkBytes = 64 * 1024;

// Compares the size first, so a wrong or missing file is rejected without hashing it. The digest
// is compared as text, which works because toHex() writes lowercase, the form UpdateRelease
// requires.
bool verifyInstallerFile(const QString& file, const UpdateRelease& release) {
  if (QFileInfo(file).size() != release.size) {
    return false;
  }
  QFile input(file);
  if (!input.open(QIODevice::ReadOnly)) {
    return false;
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QByteArray buffer(static_cast<qsizetype>(4 * kChunkBytes), Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    const qint64 read = input.read(buffer.data(), buffer.size());
    // A negative count is a read error and zero is the end of the file; mixing them up would hash
    // a partly read file as if it were whole.
    if (read < 0) {
      return false;
    }
    if (read == 0) {
      break;
    }
    total += read;
    hash.addData(QByteArrayView(buffer.constData(), read));
  }
  // The bytes are counted again because the file may have changed between the size query and the
  // last read.
  return total == release.size && QString::fromLatin1(hash.result().toHex()) == release.sha256;
}

QNetworkRequest makeRequest(const QUrl& url, bool noCache, int timeoutMs,
                            const std::optional<QSslConfiguration>& ssl) {
  QNetworkRequest request(url);
  // With manual redirects a 302 arrives as an ordinary response, and head() turns it into a
  // failure like any status other than 200.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  // Asking for the identity encoding also keeps the client from decompressing: the
  // bytes counted and hashed are the bytes sent.
  request.setRawHeader("Accept-Encoding", "identity");
  if (noCache) {
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
  }
  // This limit restarts whenever bytes move, so a slow but steady download of any length goes on.
  request.setTransferTimeout(timeoutMs);
  if (ssl) {
    request.setSslConfiguration(*ssl);
  }
  return request;
}

// One request of one operation: its own client, the reply, and the rule that the
// operation ends exactly once. Lives as a child of the caller's context, so that the
// context's end aborts it.
class Operation : public QObject {
 public:
  Operation(QObject* context, int timeoutMs) : QObject(context), _timeoutMs(timeoutMs) {}
  // An operation that ends with its context must not hear from its reply any more.
  ~Operation() override {
    // The reply belongs to `_client`, which is destroyed after this body. A signal sent then would
    // reach virtual methods whose subclass part is already gone.
    if (_reply != nullptr) {
      _reply->disconnect(this);
    }
  }

 protected:
  void start(const QNetworkRequest& request) {
    _reply = _client.get(request);
    // Caps what the reply holds at 4 × 65536 = 262144 bytes; beyond that it stops reading from the
    // network until bodyChunk() has drained it.
    _reply->setReadBufferSize(4 * kChunkBytes);
    connect(_reply, &QNetworkReply::metaDataChanged, this, [this] { head(); });
    connect(_reply, &QNetworkReply::readyRead, this, [this] { data(); });
    connect(_reply, &QNetworkReply::finished, this, [this] { finished(); });
  }

  // Called once the response head has arrived (also for a response with no body).
  virtual void headArrived() = 0;
  virtual void bodyChunk() = 0;
  virtual void completed() = 0;
  // Ends the operation with `error`; subclasses clean up in `failed`.
  virtual void failed() {}

  // Reached from all three signals, whichever comes first. Without a status yet it returns before
  // setting `_headSeen`, so a later signal tries again.
  void head() {
    if (_ended || _headSeen) {
      return;
    }
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
      return;
    }
    _headSeen = true;
    if (status.toInt() != 200) {
      fail(QStringLiteral("Update request failed: HTTP %1").arg(status.toInt()));
      return;
    }
    headArrived();
  }

  void data() {
    head();
    if (!_ended && _headSeen) {
      bodyChunk();
    }
  }

  // The order decides the message: a 404 also sets a network error, and testing the status first
  // reports "HTTP 404". After that, a connection broken in mid-body fails here instead of reaching
  // completed().
  void finished() {
    if (_ended) {
      return;
    }
    const QVariant status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200) {
      fail(QStringLiteral("Update request failed: HTTP %1").arg(status.toInt()));
      return;
    }
    if (_reply->error() != QNetworkReply::NoError) {
      fail(networkError());
      return;
    }
    // Takes the bytes still buffered, and handles the head of a response that had no body and so
    // no readyRead.
    data();
    if (!_ended && !_headSeen) {
      fail(QStringLiteral("Update request ended without a response"));
      return;
    }
    if (!_ended) {
      completed();
    }
  }

  QString networkError() const {
    switch (_reply->error()) {
      // Nothing here aborts a reply, so a cancelled one means that the transfer timeout struck.
      case QNetworkReply::OperationCanceledError:
      case QNetworkReply::TimeoutError:
        return QStringLiteral("Update request timed out after %1 ms without progress")
            .arg(_timeoutMs);
      default:
        return _reply->errorString();
    }
  }

  // Cleans up before it reports, so a failed download's folder is dealt with by the time the
  // caller hears of it. Callers must return right after it, since the subclass's files and
  // callback are gone.
  void fail(const QString& error) {
    if (_ended) {
      return;
    }
    _ended = true;
    failed();
    stopReply();
    deliverFailure(error);
    deleteLater();
  }

  // Marks the end before the subclass hands its result on.
  void end() {
    // deleteLater() waits for the event loop, so the subclass may still move its callback out
    // after this call.
    _ended = true;
    stopReply();
    deleteLater();
  }

  virtual void deliverFailure(const QString& error) = 0;

  QNetworkReply* reply() const { return _reply; }
  bool ended() const { return _ended; }
  int timeoutMs() const { return _timeoutMs; }

  // Hands `call` to the event loop, so that a completion that ends the caller's context
  // never runs inside a signal of an object it destroys. Dropped when the context ends
  // first.
  void post(std::function<void()> call) {
    // Queued on the context, not on this operation, whose own deletion would otherwise discard the
    // result.
    QMetaObject::invokeMethod(parent(), std::move(call), Qt::QueuedConnection);
  }

 private:
  // The reply goes with the operation (deleted later), which closes its connection.
  void stopReply() {
    if (_reply != nullptr) {
      _reply->disconnect(this);
    }
  }

  int _timeoutMs = 15000;
  // Being a member, it is destroyed before QObject deletes its children, so having this object as
  // parent does not delete it twice.
  QNetworkAccessManager _client{this};
  QNetworkReply* _reply = nullptr;
  bool _headSeen = false;
  bool _ended = false;
};

class ManifestFetch final : public Operation {
 public:
  ManifestFetch(QObject* context, int timeoutMs, UpdateVersion running,
                std::function<void(UpdateCheckResult)> done)
      : Operation(context, timeoutMs), _running(running), _done(std::move(done)) {
    // The transfer timeout restarts with each byte, so a manifest arriving in a trickle could take
    // forever. This timer runs once from the head and bounds the whole body.
    _bodyDeadline.setSingleShot(true);
    connect(&_bodyDeadline, &QTimer::timeout, this, [this] {
      fail(QStringLiteral("Update manifest did not arrive within %1 ms").arg(this->timeoutMs()));
    });
  }

  void run(const QNetworkRequest& request) { start(request); }

 protected:
  void headArrived() override { _bodyDeadline.start(timeoutMs()); }

  void bodyChunk() override {
    const qint64 available = reply()->bytesAvailable();
    // Tested before reading, so the body never grows past the limit: 16000 bytes held plus 384
    // waiting makes 16384 and passes, one more fails.
    if (_body.size() + available > kUpdateManifestLimit) {
      fail(QStringLiteral("Update manifest exceeds size limit"));
      return;
    }
    _body += reply()->read(available);
  }

  void completed() override {
    QString error;
    const std::optional<UpdateRelease> release = readUpdateManifest(_body, error);
    if (!release) {
      fail(error);
      return;
    }
    UpdateCheckResult result;
    // Dereferencing relies on readUpdateManifest() accepting only versions that parse. An equal or
    // older version leaves the result empty, which is a success without a release.
    if (*parseUpdateVersion(release->version) > _running) {
      result.release = release;
    }
    // The deadline timer may still be running; if it fires before deletion, fail() sees the
    // operation ended and does nothing.
    end();
    post([done = std::move(_done), result] { done(result); });
  }

  void failed() override { _bodyDeadline.stop(); }

  void deliverFailure(const QString& error) override {
    post([done = std::move(_done), error] { done(UpdateCheckResult{std::nullopt, error}); });
  }

 private:
  UpdateVersion _running;
  std::function<void(UpdateCheckResult)> _done;
  QByteArray _body;
  QTimer _bodyDeadline{this};
};

// Marks the installer as coming from the Internet: the Windows zone stream (the same
// mark a browser leaves), elsewhere the freedesktop origin attribute where the file
// system keeps one. Only a failed zone stream is an error.
bool markAsDownloaded(const QString& path, const QUrl& origin, QString& error) {
#if defined(Q_OS_WIN)
  Q_UNUSED(origin);
  QFile zone(path + QStringLiteral(":Zone.Identifier"));
  const QByteArray mark("[ZoneTransfer]\r\nZoneId=3\r\n");
  // QFile buffers the write, so a full disk may show only at the flush.
  if (!zone.open(QIODevice::WriteOnly | QIODevice::Truncate) || zone.write(mark) != mark.size() ||
      !zone.flush()) {
    error = QStringLiteral("Cannot write the zone mark: ") + zone.errorString();
    return false;
  }
  return true;
#elif defined(Q_OS_LINUX)
  Q_UNUSED(error);
  const QByteArray file = QFile::encodeName(path);
  const QByteArray url = origin.toEncoded();
  ::setxattr(file.constData(), "user.xdg.origin.url", url.constData(),
             static_cast<size_t>(url.size()), 0);
  return true;
#else
  Q_UNUSED(path);
  Q_UNUSED(origin);
  Q_UNUSED(error);
  return true;
#endif
}

class InstallerDownload final : public Operation {
 public:
  InstallerDownload(QObject* context, int timeoutMs, UpdateRelease release, QString folder,
                    std::function<void(double)> onProgress,
                    std::function<void(UpdateDownloadResult)> done)
      : Operation(context, timeoutMs),
        _release(std::move(release)),
        _folder(std::move(folder)),
        _onProgress(std::move(onProgress)),
        _done(std::move(done)) {}

  void run(const QNetworkRequest& request) {
    _origin = request.url();
    start(request);
  }

 protected:
  void headArrived() override {
    const QVariant declared = reply()->header(QNetworkRequest::ContentLengthHeader);
    // A response may omit its length; the running count in bodyChunk() and the final verification
    // then catch a wrong size.
    if (declared.isValid() && declared.toLongLong() != _release.size) {
      fail(QStringLiteral("Unexpected installer size"));
      return;
    }
    // Created only after a 200 with an acceptable length, so a refused request leaves nothing on
    // disk.
    _dir = std::make_unique<QTemporaryDir>(QDir(_folder).filePath(kFolderTemplate));
    if (!_dir->isValid()) {
      fail(QStringLiteral("Cannot create the download folder: ") + _dir->errorString());
      return;
    }
    _part.setFileName(_dir->filePath(kPartName));
    if (!_part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      fail(QStringLiteral("Cannot write the installer: ") + _part.errorString());
    }
  }

  void bodyChunk() override {
    while (!ended() && reply()->bytesAvailable() > 0) {
      const QByteArray chunk = reply()->read(kChunkBytes);
      _received += chunk.size();
      // Stops before the surplus is written, so the part file never outgrows the announced size.
      if (_received > _release.size) {
        fail(QStringLiteral("Unexpected installer size"));
        return;
      }
      if (_part.write(chunk) != chunk.size()) {
        fail(QStringLiteral("Cannot write the installer: ") + _part.errorString());
        return;
      }
      // Runs directly inside the reply's signal, unlike the posted completion, so the callback
      // must not destroy the context. For 100000 bytes read as 65536 and 34464 it reports 0.65536,
      // then 1.
      if (_onProgress) {
        _onProgress(static_cast<double>(_received) / static_cast<double>(_release.size));
      }
    }
  }

  void completed() override {
    // Flushed separately because close() returns no result, and verification reads the file back
    // from disk. A body that ended too short fails there by its size.
    if (!_part.flush()) {
      fail(QStringLiteral("Cannot write the installer: ") + _part.errorString());
      return;
    }
    _part.close();
    if (!verifyInstallerFile(_part.fileName(), _release)) {
      fail(QStringLiteral("Installer verification failed"));
      return;
    }
    const QString installer = _dir->filePath(kInstallerName);
    if (!QFile::rename(_part.fileName(), installer)) {
      fail(QStringLiteral("Cannot rename the installer"));
      return;
    }
    QString error;
    if (!markAsDownloaded(installer, _origin, error)) {
      fail(error);
      return;
    }
    // Until here any failure removes the folder; from now on it outlives the operation and is left
    // to removeOldUpdateFolders().
    _dir->setAutoRemove(false);
    end();
    post([done = std::move(_done), installer] { done(UpdateDownloadResult{installer, {}}); });
  }

  void failed() override {
    // Closed first because Windows does not delete an open file. `_dir` is still null when the
    // failure came before the folder was made.
    _part.close();
    if (_dir) {
      _dir->remove();  // errors of the clean-up itself are not the download's
      _dir.reset();
    }
  }

  void deliverFailure(const QString& error) override {
    post([done = std::move(_done), error] { done(UpdateDownloadResult{{}, error}); });
  }

 private:
  UpdateRelease _release;
  QString _folder;
  std::function<void(double)> _onProgress;
  std::function<void(UpdateDownloadResult)> _done;
  QUrl _origin;
  std::unique_ptr<QTemporaryDir> _dir;
  // Declared after `_dir`, so it is destroyed, and thereby closed, before the folder is removed
  // when the context ends early.
  QFile _part;
  qint64 _received = 0;
};

}  // namespace

// The result is the first path segment below the base address, so it must match the endpoint's
// folder name.
QString name(UpdatePlatform platform) {
  switch (platform) {
    case UpdatePlatform::windows:
      break;
  }
  return QStringLiteral("windows");
}

QString UpdateService::runningVersion() {
  return kRunningVersion;
}

QString UpdateService::configuredBaseUrl() {
  return QStringLiteral(TYPELOOM_UPDATE_BASE_URL);
}

UpdateService::UpdateService(const QString& baseUrl, const QString& currentVersion,
                             UpdatePlatform platform)
    : _baseUri(parseUpdateBaseUrl(baseUrl)),
      _currentVersion(parseUpdateVersion(currentVersion)),
      _currentVersionText(currentVersion),
      _platform(platform) {}

UpdateService UpdateService::forCurrentApp() {
  return UpdateService(configuredBaseUrl(), runningVersion(), UpdatePlatform::windows);
}

// Resolving keeps the base path because that ends with "/": "/app/" gives
// "/app/windows/latest.json", whereas "/app" would lose its last segment.
QUrl UpdateService::manifestUrl() const {
  return _baseUri ? _baseUri->resolved(QUrl(name(_platform) + QStringLiteral("/latest.json")))
                  : QUrl();
}

// Puts the version into the path as it stands: below "/app/", 1.1.10 gives
// "/app/windows/1.1.10/typeloom-setup.exe".
QUrl UpdateService::installerUrl(const QString& version) const {
  return _baseUri
             ? _baseUri->resolved(QUrl(name(_platform) + u'/' + version + u'/' + kInstallerName))
             : QUrl();
}

void UpdateService::check(QObject* context, std::function<void(UpdateCheckResult)> done) const {
  if (!isEnabled()) {
    // Queued even though the answer is known, so `done` never runs before check() returns, just as
    // with a real request.
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
    return;
  }
  auto* fetch = new ManifestFetch(context, _timeoutMs, *_currentVersion, std::move(done));
  fetch->run(makeRequest(manifestUrl(), true, _timeoutMs, _ssl));
}

// Does not test isEnabled(), so call it only while updates are enabled. The release is copied, and
// the caller's may change meanwhile.
void UpdateService::download(const UpdateRelease& release, const QString& folder, QObject* context,
                             std::function<void(double)> onProgress,
                             std::function<void(UpdateDownloadResult)> done) const {
  auto* download = new InstallerDownload(context, _timeoutMs, release, folder,
                                         std::move(onProgress), std::move(done));
  download->run(makeRequest(installerUrl(release.version), false, _timeoutMs, _ssl));
}

// Uses its arguments and no member, which is what lets the controller's worker thread call it.
bool UpdateService::verifyInstaller(const QString& file, const UpdateRelease& release) const {
  return verifyInstallerFile(file, release);
}
