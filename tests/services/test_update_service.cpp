// The update service against a real HTTPS server on 127.0.0.1 whose certificate is
// signed by a test authority that only these tests trust (tests/fixtures/update_tls).

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

#include "services/update_service.h"
#include "support/test_support.h"

#if defined(Q_OS_LINUX)
#include <sys/xattr.h>
#endif

namespace {

const QString kDigestOfNothing =
    QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

// What the server answers on one path.
struct Response {
  enum class Length { body, none, declared };

  int status = 200;
  QByteArray body;
  // Declared length: the body's by default, none for a body that ends with the
  // connection, or a different number.
  Length length = Length::body;
  qint64 declared = 0;
  QList<QPair<QByteArray, QByteArray>> headers;
  // Sends the head and this many bytes of the body, then nothing more.
  std::optional<qsizetype> stallAfter;
  // Accepts the request and never answers.
  bool silent = false;

  static Response ok(QByteArray body) {
    Response response;
    response.body = std::move(body);
    return response;
  }
  static Response withStatus(int status, QByteArray body = {}) {
    Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
  }
  static Response never() {
    Response response;
    response.silent = true;
    return response;
  }
  Response withoutLength(bool without = true) const {
    Response response = *this;
    response.length = without ? Length::none : Length::body;
    return response;
  }
  Response declaring(qint64 length) const {
    Response response = *this;
    response.length = Length::declared;
    response.declared = length;
    return response;
  }
  Response withHeader(const QByteArray& name, const QByteArray& value) const {
    Response response = *this;
    response.headers.append({name, value});
    return response;
  }
  Response stallingAfter(qsizetype bytes) const {
    Response response = *this;
    response.stallAfter = bytes;
    return response;
  }
};

struct SeenRequest {
  QByteArray path;
  QHash<QByteArray, QByteArray> headers;  // names in lower case
};

class HttpsServer final : public QObject {
 public:
  HttpsServer() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(
        QSslCertificate(testsupport::readFile(testsupport::fixturePath("update_tls/server.pem"))));
    configuration.setPrivateKey(QSslKey(
        testsupport::readFile(testsupport::fixturePath("update_tls/server.key")), QSsl::Rsa));
    _server.setSslConfiguration(configuration);
    QObject::connect(&_server, &QSslServer::pendingConnectionAvailable, this, [this] { accept(); });
    _server.listen(QHostAddress::LocalHost, 0);
  }

  bool isListening() const { return _server.isListening(); }
  QString base(const QString& path = QStringLiteral("/")) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path);
  }
  void route(const QByteArray& path, Response response) { _routes.insert(path, response); }
  const QList<SeenRequest>& requests() const { return _requests; }

 private:
  void accept() {
    while (QTcpSocket* next = _server.nextPendingConnection()) {
      auto* socket = static_cast<QSslSocket*>(next);
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QSslSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end >= 0 && !socket->property("answered").toBool()) {
          socket->setProperty("answered", true);
          answer(socket, buffer->left(end));
        }
      });
      QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }
  }

  void answer(QSslSocket* socket, const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    SeenRequest seen;
    seen.path = lines.value(0).split(' ').value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const qsizetype colon = lines[i].indexOf(':');
      if (colon > 0) {
        seen.headers.insert(lines[i].left(colon).trimmed().toLower(),
                            lines[i].mid(colon + 1).trimmed());
      }
    }
    _requests.append(seen);
    const Response response = _routes.value(seen.path, Response::withStatus(404));
    if (response.silent) {
      return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    for (const auto& [name, value] : response.headers) {
      out += name + ": " + value + "\r\n";
    }
    if (response.length == Response::Length::body) {
      out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    } else if (response.length == Response::Length::declared) {
      out += "Content-Length: " + QByteArray::number(response.declared) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    if (response.stallAfter) {
      socket->write(out + response.body.left(*response.stallAfter));
      return;
    }
    socket->write(out + response.body);
    socket->disconnectFromHost();
  }

  QSslServer _server;
  QHash<QByteArray, Response> _routes;
  QList<SeenRequest> _requests;
};

QByteArray manifest(const QString& version, qint64 size, const QString& sha256,
                    const QByteArray& extra = {}) {
  return "{\"version\": \"" + version.toUtf8() + "\", \"size\": " + QByteArray::number(size) +
         ", \"sha256\": \"" + sha256.toUtf8() + "\"" + extra + "}";
}

QString sha256Of(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray randomBytes(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(7);
  for (char& byte : bytes) {
    byte = static_cast<char>(generator.bounded(256));
  }
  return bytes;
}

}  // namespace

Q_DECLARE_METATYPE(Response)

class TestUpdateService : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void init();
  void cleanup();

  void baseAddress_data();
  void baseAddress();
  void versionText_data();
  void versionText();
  void manifestFields_data();
  void manifestFields();

  void checkComparesVersions_data();
  void checkComparesVersions();
  void checkSendsFreshIdentityRequest();
  void checkManifestSizeLimit_data();
  void checkManifestSizeLimit();
  void checkRefusesOtherStatuses_data();
  void checkRefusesOtherStatuses();
  void checkRejectsTextThatIsNotUtf8();
  void checkWithoutEndpointMakesNoRequest();
  void checkTimesOut();

  void downloadStoresVerifiedInstaller_data();
  void downloadStoresVerifiedInstaller();
  void downloadFailsAndLeavesNothing_data();
  void downloadFailsAndLeavesNothing();
  void downloadAbortedWithItsContextLeavesNothing();
  void downloadTimesOutBetweenChunks();
  void verifyInstaller();

 private:
  UpdateService service(const QString& path = QStringLiteral("/")) const;
  UpdateCheckResult check(const UpdateService& service);
  UpdateDownloadResult download(const UpdateService& service, const UpdateRelease& release,
                                QList<double>* progress = nullptr);
  QStringList leftInDownloads() const;

  QSslConfiguration _trustTestAuthority;
  std::unique_ptr<HttpsServer> _server;
  std::unique_ptr<QTemporaryDir> _downloads;
};

void TestUpdateService::initTestCase() {
  QVERIFY2(QSslSocket::supportsSsl(), "the TLS backend is missing");
  _trustTestAuthority = QSslConfiguration::defaultConfiguration();
  _trustTestAuthority.setCaCertificates(
      QSslCertificate::fromPath(testsupport::fixturePath("update_tls/ca.pem"), QSsl::Pem));
  QCOMPARE(_trustTestAuthority.caCertificates().size(), 1);
}

void TestUpdateService::init() {
  _server = std::make_unique<HttpsServer>();
  QVERIFY(_server->isListening());
  _downloads = std::make_unique<QTemporaryDir>();
  QVERIFY(_downloads->isValid());
}

void TestUpdateService::cleanup() {
  _server.reset();
  _downloads.reset();
}

UpdateService TestUpdateService::service(const QString& path) const {
  UpdateService service(_server->base(path), QStringLiteral("1.1.9"));
  service.setSslConfiguration(_trustTestAuthority);
  return service;
}

UpdateCheckResult TestUpdateService::check(const UpdateService& service) {
  QObject context;
  std::optional<UpdateCheckResult> result;
  service.check(&context, [&result](UpdateCheckResult r) { result = r; });
  if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000)) {
    return {std::nullopt, QStringLiteral("test: the check never ended")};
  }
  return *result;
}

UpdateDownloadResult TestUpdateService::download(const UpdateService& service,
                                                 const UpdateRelease& release,
                                                 QList<double>* progress) {
  QObject context;
  std::optional<UpdateDownloadResult> result;
  service.download(
      release, _downloads->path(), &context,
      [progress](double f) {
        if (progress != nullptr) {
          progress->append(f);
        }
      },
      [&result](UpdateDownloadResult r) { result = r; });
  if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000)) {
    return {{}, QStringLiteral("test: the download never ended")};
  }
  return *result;
}

QStringList TestUpdateService::leftInDownloads() const {
  return QDir(_downloads->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void TestUpdateService::baseAddress_data() {
  QTest::addColumn<QString>("configured");
  QTest::addColumn<QString>("manifest");  // empty: updates disabled

  QTest::newRow("origin without a path") << "https://updates.example.com"
                                         << "https://updates.example.com/windows/latest.json";
  QTest::newRow("path without the final slash")
      << "https://example.com/typeloom"
      << "https://example.com/typeloom/windows/latest.json";
  QTest::newRow("path with the final slash") << "https://example.com/a/b/"
                                             << "https://example.com/a/b/windows/latest.json";
  QTest::newRow("port and surrounding white space")
      << "  https://example.com:8443/u \n"
      << "https://example.com:8443/u/windows/latest.json";
  QTest::newRow("plain http") << "http://example.com/"
                              << "";
  QTest::newRow("user information") << "https://user:secret@example.com/"
                                    << "";
  QTest::newRow("query") << "https://example.com/?channel=beta"
                         << "";
  QTest::newRow("empty query") << "https://example.com/?"
                               << "";
  QTest::newRow("fragment") << "https://example.com/#top"
                            << "";
  QTest::newRow("no host") << "https:///windows"
                           << "";
  QTest::newRow("surrounding text") << "see https://example.com/ for updates"
                                    << "";
  QTest::newRow("nothing configured") << ""
                                      << "";
}

void TestUpdateService::baseAddress() {
  QFETCH(QString, configured);
  QFETCH(QString, manifest);
  const UpdateService service(configured, QStringLiteral("1.1.9"));
  QCOMPARE(service.isEnabled(), !manifest.isEmpty());
  QCOMPARE(service.manifestUrl().toString(), manifest);
  if (!manifest.isEmpty()) {
    QVERIFY(service.installerUrl("1.2.0").toString().endsWith("/windows/1.2.0/typeloom-setup.exe"));
  }
}

void TestUpdateService::versionText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  QTest::newRow("plain") << "1.1.9" << true;
  QTest::newRow("zeros") << "0.0.0" << true;
  QTest::newRow("nine digits") << "999999999.0.1" << true;
  QTest::newRow("ten digits") << "1000000000.0.1" << false;
  QTest::newRow("leading zero") << "1.01.0" << false;
  QTest::newRow("two parts") << "1.1" << false;
  QTest::newRow("four parts") << "1.1.9.1" << false;
  QTest::newRow("letter prefix") << "v1.2.0" << false;
  QTest::newRow("suffix") << "1.2.0-beta" << false;
  QTest::newRow("empty part") << "1..0" << false;
  QTest::newRow("sign") << "+1.2.0" << false;
  QTest::newRow("white space") << " 1.2.0" << false;
  QTest::newRow("other digits") << QStringLiteral("1.\u0662.0") << false;
}

void TestUpdateService::versionText() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  const auto version = parseUpdateVersion(text);
  QCOMPARE(version.has_value(), valid);
  if (valid) {
    QCOMPARE(version->toString(), text);
  }
  // A version that does not parse disables updates, like a bad address.
  QCOMPARE(UpdateService(QStringLiteral("https://example.com/"), text).isEnabled(), valid);
}

void TestUpdateService::manifestFields_data() {
  const QByteArray digest = QByteArray(64, 'a');
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QString>("notes");

  QTest::newRow("all fields") << QByteArray(R"({"version":"1.2.0","size":5,"sha256":")" + digest +
                                            R"(","notes":"修复\n新增"})")
                              << true << QStringLiteral("修复\n新增");
  QTest::newRow("notes absent") << QByteArray(R"({"version":"1.2.0","size":5,"sha256":")" + digest +
                                              R"("})")
                                << true << QString();
  QTest::newRow("notes a number") << QByteArray(R"({"version":"1.2.0","size":5,"sha256":")" +
                                                digest + R"(","notes":3})")
                                  << true << QString();
  QTest::newRow("unknown keys ignored")
      << QByteArray(R"({"url":"http://x","version":"1.2.0","size":5,"sha256":")" + digest + R"("})")
      << true << QString();
  QTest::newRow("size zero") << QByteArray(R"({"version":"1.2.0","size":0,"sha256":")" + digest +
                                           R"("})")
                             << false << QString();
  QTest::newRow("size negative") << QByteArray(R"({"version":"1.2.0","size":-5,"sha256":")" +
                                               digest + R"("})")
                                 << false << QString();
  QTest::newRow("size a string") << QByteArray(R"({"version":"1.2.0","size":"5","sha256":")" +
                                               digest + R"("})")
                                 << false << QString();
  QTest::newRow("size with a fraction")
      << QByteArray(R"({"version":"1.2.0","size":5.5,"sha256":")" + digest + R"("})") << false
      << QString();
  QTest::newRow("size beyond 64 bits")
      << QByteArray(R"({"version":"1.2.0","size":18446744073709551615,"sha256":")" + digest +
                    R"("})")
      << false << QString();
  QTest::newRow("digest in upper case")
      << QByteArray(R"({"version":"1.2.0","size":5,"sha256":")" + digest.toUpper() + R"("})")
      << false << QString();
  QTest::newRow("digest too short")
      << QByteArray(R"({"version":"1.2.0","size":5,"sha256":")" + digest.left(63) + R"("})")
      << false << QString();
  QTest::newRow("digest missing") << QByteArray(R"({"version":"1.2.0","size":5})") << false
                                  << QString();
  QTest::newRow("version a number")
      << QByteArray(R"({"version":1,"size":5,"sha256":")" + digest + R"("})") << false << QString();
  QTest::newRow("version malformed")
      << QByteArray(R"({"version":"1.2","size":5,"sha256":")" + digest + R"("})") << false
      << QString();
  QTest::newRow("top level an array") << QByteArray("[1,2]") << false << QString();
}

void TestUpdateService::manifestFields() {
  QFETCH(QByteArray, json);
  QFETCH(bool, valid);
  QFETCH(QString, notes);
  QString error;
  const auto release = readUpdateManifest(json, error);
  QCOMPARE(release.has_value(), valid);
  if (valid) {
    QVERIFY(error.isEmpty());
    QCOMPARE(release->notes, notes);
    QCOMPARE(release->size, 5);
  } else {
    QCOMPARE(error, QStringLiteral("Invalid update manifest"));
  }
}

void TestUpdateService::checkComparesVersions_data() {
  QTest::addColumn<QString>("version");
  QTest::addColumn<QString>("outcome");  // "newer", "none" or the error
  const QString invalid = QStringLiteral("Invalid update manifest");
  QTest::newRow("patch compared as a number") << "1.1.10"
                                              << "newer";
  QTest::newRow("newer minor") << "1.2.0"
                               << "newer";
  QTest::newRow("newer major") << "2.0.0"
                               << "newer";
  QTest::newRow("same version") << "1.1.9"
                                << "none";
  QTest::newRow("older, larger patch") << "1.0.99"
                                       << "none";
  QTest::newRow("older major") << "0.9.9"
                               << "none";
  QTest::newRow("leading zero") << "1.01.0" << invalid;
  QTest::newRow("two components") << "1.1" << invalid;
  QTest::newRow("letter prefix") << "v1.2.0" << invalid;
}

void TestUpdateService::checkComparesVersions() {
  QFETCH(QString, version);
  QFETCH(QString, outcome);
  const QString digest(64, u'0');
  _server->route("/windows/latest.json",
                 Response::ok(manifest(version, 1234, digest, R"(, "notes": "更快")")));
  const UpdateCheckResult result = check(service());
  if (outcome == QLatin1String("newer")) {
    QVERIFY2(!result.failed(), qPrintable(result.error));
    QVERIFY(result.release.has_value());
    QCOMPARE(*result.release, (UpdateRelease{version, 1234, digest, QStringLiteral("更快")}));
  } else if (outcome == QLatin1String("none")) {
    QVERIFY2(!result.failed(), qPrintable(result.error));
    QVERIFY(!result.release.has_value());
  } else {
    QCOMPARE(result.error, outcome);
  }
}

void TestUpdateService::checkSendsFreshIdentityRequest() {
  _server->route("/updates/windows/latest.json",
                 Response::ok(manifest("1.1.9", 1, QString(64, u'0'))));
  const UpdateCheckResult result = check(service(QStringLiteral("/updates")));
  QVERIFY2(!result.failed(), qPrintable(result.error));
  QCOMPARE(_server->requests().size(), 1);
  const SeenRequest& seen = _server->requests().first();
  QCOMPARE(seen.path, QByteArray("/updates/windows/latest.json"));
  QCOMPARE(seen.headers.value("accept-encoding"), QByteArray("identity"));
  QCOMPARE(seen.headers.value("cache-control"), QByteArray("no-cache"));
}

void TestUpdateService::checkManifestSizeLimit_data() {
  QTest::addColumn<int>("bytes");
  QTest::addColumn<bool>("declared");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("16384 bytes") << 16384 << true << true;
  QTest::newRow("16385 bytes") << 16385 << true << false;
  QTest::newRow("16384 bytes, length not declared") << 16384 << false << true;
  QTest::newRow("16385 bytes, length not declared") << 16385 << false << false;
  QTest::newRow("a megabyte") << (1 << 20) << false << false;
}

void TestUpdateService::checkManifestSizeLimit() {
  QFETCH(int, bytes);
  QFETCH(bool, declared);
  QFETCH(bool, accepted);
  QByteArray body = manifest("1.2.0", 10, QString(64, u'0')).chopped(1) + R"(, "notes": ")";
  const qsizetype notes = bytes - body.size() - 2;
  body += QByteArray(notes, 'x') + "\"}";
  QCOMPARE(body.size(), bytes);
  _server->route("/windows/latest.json", Response::ok(body).withoutLength(!declared));
  const UpdateCheckResult result = check(service());
  if (accepted) {
    QVERIFY2(!result.failed(), qPrintable(result.error));
    QCOMPARE(result.release->notes.size(), notes);
  } else {
    QCOMPARE(result.error, QStringLiteral("Update manifest exceeds size limit"));
  }
}

void TestUpdateService::checkRefusesOtherStatuses_data() {
  QTest::addColumn<int>("status");
  QTest::newRow("moved permanently") << 301;
  QTest::newRow("found") << 302;
  QTest::newRow("temporary redirect") << 307;
  QTest::newRow("not found") << 404;
  QTest::newRow("server error") << 500;
  QTest::newRow("no content") << 204;
}

void TestUpdateService::checkRefusesOtherStatuses() {
  QFETCH(int, status);
  // A redirect to a valid manifest on the same server is not followed.
  _server->route("/elsewhere/latest.json", Response::ok(manifest("9.0.0", 1, QString(64, u'0'))));
  _server->route("/windows/latest.json",
                 Response::withStatus(status, status == 204 ? QByteArray() : QByteArray("{}"))
                     .withHeader("Location", _server->base("/elsewhere/latest.json").toUtf8()));
  const UpdateCheckResult result = check(service());
  QCOMPARE(result.error, QStringLiteral("Update request failed: HTTP %1").arg(status));
  QCOMPARE(_server->requests().size(), 1);
}

void TestUpdateService::checkRejectsTextThatIsNotUtf8() {
  QByteArray body = manifest("1.2.0", 10, QString(64, u'0'), ", \"notes\": \"\xC3\x28\"");
  _server->route("/windows/latest.json", Response::ok(body));
  const UpdateCheckResult result = check(service());
  QVERIFY(result.failed());
  QVERIFY(!result.release.has_value());
  QVERIFY(result.error != QStringLiteral("Invalid update manifest"));

  _server->route("/windows/latest.json", Response::ok("{\"version\": "));
  QVERIFY(check(service()).failed());
}

void TestUpdateService::checkWithoutEndpointMakesNoRequest() {
  const UpdateService disabled(QString(), QStringLiteral("1.1.9"));
  const UpdateCheckResult result = check(disabled);
  QVERIFY(!result.failed());
  QVERIFY(!result.release.has_value());
  const UpdateService badVersion(_server->base(), QStringLiteral("1.1"));
  QVERIFY(!check(badVersion).failed());
  QVERIFY(_server->requests().isEmpty());
}

void TestUpdateService::checkTimesOut() {
  _server->route("/windows/latest.json", Response::never());
  UpdateService quick = service();
  quick.setTimeoutMs(150);
  QElapsedTimer elapsed;
  elapsed.start();
  const UpdateCheckResult result = check(quick);
  QVERIFY2(result.error.contains(QLatin1String("timed out")), qPrintable(result.error));
  QVERIFY(elapsed.elapsed() < 1000);
}

void TestUpdateService::downloadStoresVerifiedInstaller_data() {
  QTest::addColumn<bool>("declared");
  QTest::newRow("length declared") << true;
  QTest::newRow("length not declared") << false;
}

void TestUpdateService::downloadStoresVerifiedInstaller() {
  QFETCH(bool, declared);
  const QByteArray installer = randomBytes(300 * 1024 + 17);
  const UpdateRelease release{"1.2.0", installer.size(), sha256Of(installer), {}};
  _server->route("/windows/1.2.0/typeloom-setup.exe",
                 Response::ok(installer).withoutLength(!declared));
  QList<double> progress;
  const UpdateDownloadResult result = download(service(), release, &progress);
  QVERIFY2(!result.failed(), qPrintable(result.error));

  const QFileInfo file(result.installer);
  QCOMPARE(file.fileName(), QStringLiteral("typeloom-setup.exe"));
  QVERIFY(file.dir().dirName().startsWith(QLatin1String("typeloom-update-")));
  QCOMPARE(QFileInfo(file.dir().path()).dir().path(), QDir(_downloads->path()).path());
  QCOMPARE(file.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
           QStringList{"typeloom-setup.exe"});
  QCOMPARE(testsupport::readFile(result.installer), installer);

  QVERIFY(!progress.isEmpty());
  QCOMPARE(progress.last(), 1.0);
  QVERIFY(std::is_sorted(progress.begin(), progress.end()));
  QVERIFY(progress.first() > 0);
  QVERIFY(_server->requests().first().headers.value("cache-control").isEmpty());

#if defined(Q_OS_LINUX)
  // The origin mark, where the file system keeps extended attributes.
  char origin[512] = {};
  const QByteArray path = QFile::encodeName(result.installer);
  const ssize_t length = ::getxattr(path.constData(), "user.xdg.origin.url", origin, sizeof origin);
  if (length >= 0) {
    QCOMPARE(QByteArray(origin, length),
             _server->base("/windows/1.2.0/typeloom-setup.exe").toUtf8());
  }
#endif
}

void TestUpdateService::downloadFailsAndLeavesNothing_data() {
  const QByteArray installer = randomBytes(64 * 1024 + 3);
  const QString digest = sha256Of(installer);
  QTest::addColumn<Response>("response");
  QTest::addColumn<QString>("sha256");
  QTest::addColumn<QString>("error");
  const QString wrongSize = QStringLiteral("Unexpected installer size");
  const QString unverified = QStringLiteral("Installer verification failed");

  QTest::newRow("declared length differs")
      << Response::ok(installer).declaring(installer.size() + 1) << digest << wrongSize;
  QTest::newRow("body one byte long")
      << Response::ok(installer + "x").withoutLength() << digest << wrongSize;
  QTest::newRow("body one byte short")
      << Response::ok(installer.chopped(1)).withoutLength() << digest << unverified;
  QTest::newRow("wrong digest") << Response::ok(installer) << kDigestOfNothing << unverified;
  QTest::newRow("redirect") << Response::withStatus(302).withHeader("Location", "/x.exe") << digest
                            << "Update request failed: HTTP 302";
  QTest::newRow("not found") << Response::withStatus(404) << digest
                             << "Update request failed: HTTP 404";
}

void TestUpdateService::downloadFailsAndLeavesNothing() {
  QFETCH(Response, response);
  QFETCH(QString, sha256);
  QFETCH(QString, error);
  const UpdateRelease release{"1.2.0", 64 * 1024 + 3, sha256, {}};
  _server->route("/windows/1.2.0/typeloom-setup.exe", response);
  const UpdateDownloadResult result = download(service(), release);
  QCOMPARE(result.error, error);
  QVERIFY(result.installer.isEmpty());
  QCOMPARE(leftInDownloads(), QStringList());
}

void TestUpdateService::downloadAbortedWithItsContextLeavesNothing() {
  const QByteArray installer = randomBytes(256 * 1024);
  const UpdateRelease release{"1.2.0", installer.size(), sha256Of(installer), {}};
  _server->route("/windows/1.2.0/typeloom-setup.exe",
                 Response::ok(installer).stallingAfter(100 * 1024));
  auto context = std::make_unique<QObject>();
  double received = 0;
  bool ended = false;
  service().download(
      release, _downloads->path(), context.get(), [&received](double f) { received = f; },
      [&ended](UpdateDownloadResult) { ended = true; });
  QVERIFY(QTest::qWaitFor([&received] { return received > 0.3; }, 10000));
  QCOMPARE(leftInDownloads().size(), 1);
  context.reset();
  QCOMPARE(leftInDownloads(), QStringList());
  QTest::qWait(20);
  QVERIFY(!ended);
}

void TestUpdateService::downloadTimesOutBetweenChunks() {
  const QByteArray installer = randomBytes(64 * 1024);
  const UpdateRelease release{"1.2.0", installer.size(), sha256Of(installer), {}};
  _server->route("/windows/1.2.0/typeloom-setup.exe", Response::ok(installer).stallingAfter(1000));
  UpdateService quick = service();
  quick.setTimeoutMs(150);
  QElapsedTimer elapsed;
  elapsed.start();
  const UpdateDownloadResult result = download(quick, release);
  QVERIFY2(result.error.contains(QLatin1String("timed out")), qPrintable(result.error));
  QVERIFY(elapsed.elapsed() < 1000);
  QCOMPARE(leftInDownloads(), QStringList());
}

void TestUpdateService::verifyInstaller() {
  const QString path = QDir(_downloads->path()).filePath("setup.exe");
  const QByteArray bytes = randomBytes(1000);
  QVERIFY(testsupport::writeFile(path, bytes));
  const UpdateService any = service();
  QVERIFY(any.verifyInstaller(path, {"1.2.0", 1000, sha256Of(bytes), {}}));
  QVERIFY(!any.verifyInstaller(path, {"1.2.0", 999, sha256Of(bytes.left(999)), {}}));
  QVERIFY(!any.verifyInstaller(path, {"1.2.0", 1000, kDigestOfNothing, {}}));
  QVERIFY(!any.verifyInstaller(path + "-missing", {"1.2.0", 1000, sha256Of(bytes), {}}));
}

QTEST_GUILESS_MAIN(TestUpdateService)
#include "test_update_service.moc"
