// The update controller's state machine over a scripted service: every transition of
// its table, the busy guard, whole-percent progress, skip and postpone, and the offer
// after the check at start-up.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

#include "services/update_controller.h"
#include "support/store_fixture.h"

namespace {

// A service whose operations wait until the test answers them.
class ScriptedService final : public UpdateService {
 public:
  ScriptedService() : UpdateService(QStringLiteral("https://updates.example.com/"), "1.1.9") {}

  bool isEnabled() const override { return enabled; }
  void check(QObject* /*context*/, std::function<void(UpdateCheckResult)> done) const override {
    ++checks;
    pendingCheck = std::move(done);
  }
  void download(const UpdateRelease& release, const QString& folder, QObject* /*context*/,
                std::function<void(double)> onProgress,
                std::function<void(UpdateDownloadResult)> done) const override {
    ++downloads;
    downloadedRelease = release;
    downloadFolder = folder;
    progress = std::move(onProgress);
    pendingDownload = std::move(done);
  }
  // Called on the controller's worker thread.
  bool verifyInstaller(const QString& /*file*/, const UpdateRelease& /*release*/) const override {
    verifiedOn = QThread::currentThread();
    ++verifications;
    return verifies;
  }

  void answerCheck(UpdateCheckResult result) {
    auto done = std::exchange(pendingCheck, nullptr);
    done(std::move(result));
  }
  void answerDownload(UpdateDownloadResult result) {
    auto done = std::exchange(pendingDownload, nullptr);
    done(std::move(result));
  }

  bool enabled = true;
  std::atomic<bool> verifies = true;
  mutable int checks = 0;
  mutable int downloads = 0;
  mutable std::atomic<int> verifications = 0;
  mutable std::atomic<QThread*> verifiedOn = nullptr;
  mutable UpdateRelease downloadedRelease;
  mutable QString downloadFolder;
  mutable std::function<void(UpdateCheckResult)> pendingCheck;
  mutable std::function<void(double)> progress;
  mutable std::function<void(UpdateDownloadResult)> pendingDownload;
};

UpdateRelease release(const QString& version = QStringLiteral("1.2.0")) {
  return {version, 1000, QString(64, u'a'), QStringLiteral("更快的启动")};
}

UpdateCheckResult found(const QString& version = QStringLiteral("1.2.0")) {
  return {release(version), {}};
}

UpdateCheckResult nothingNewer() {
  return {};
}

UpdateCheckResult failure() {
  return {std::nullopt, QStringLiteral("Update request failed: HTTP 500")};
}

}  // namespace

class TestUpdateController : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void cleanup();

  void checkEnds_data();
  void checkEnds();
  void checkLogsItsFailure();
  void notConfiguredDoesNothing();
  void downloadEnds();
  void installEnds_data();
  void installEnds();
  void busyPhasesRefuseEverything();
  void progressNotifiesPerWholePercent();
  void postponeKeepsTheInstaller();
  void checkAfterPostpone_data();
  void checkAfterPostpone();
  void skippedVersionIsNotOfferedAgain();
  void disposedControllerStaysSilent();
  void startCheckOffersOnlyOutsideSettings_data();
  void startCheckOffersOnlyOutsideSettings();
  void installerIsHashedOffTheUiThread();
  void oldDownloadFoldersAreRemoved_data();
  void oldDownloadFoldersAreRemoved();

 private:
  // Brings the controller to `ready` with an installer.
  void downloadRelease();
  // Waits until the installer's second verification has been answered: the phase has
  // left `opening`, or the application was told to end.
  bool waitForInstall();

  ScriptedService* _service = nullptr;
  std::unique_ptr<UpdateController> _controller;
  std::unique_ptr<QSignalSpy> _changes;
  QStringList _opened;
  bool _opens = true;
  int _quits = 0;
};

void TestUpdateController::init() {
  auto service = std::make_unique<ScriptedService>();
  _service = service.get();
  _controller = std::make_unique<UpdateController>(std::move(service));
  _controller->setDownloadFolder(QStringLiteral("/tmp/updates-here"));
  _opened.clear();
  _opens = true;
  _quits = 0;
  _controller->setInstallerOpener([this](const QString& installer) {
    _opened.append(installer);
    return _opens;
  });
  _controller->setQuit([this] { ++_quits; });
  _changes = std::make_unique<QSignalSpy>(_controller.get(), &UpdateController::changed);
}

void TestUpdateController::cleanup() {
  _changes.reset();
  _controller.reset();
}

void TestUpdateController::downloadRelease() {
  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  _service->answerDownload({QStringLiteral("/tmp/typeloom-update-x/typeloom-setup.exe"), {}});
  QCOMPARE(_controller->phase(), UpdatePhase::ready);
}

bool TestUpdateController::waitForInstall() {
  return QTest::qWaitFor(
      [this] { return _quits > 0 || _controller->phase() != UpdatePhase::opening; });
}

void TestUpdateController::checkEnds_data() {
  QTest::addColumn<bool>("automatic");
  QTest::addColumn<int>("outcome");  // 0 newer, 1 nothing newer, 2 error
  QTest::addColumn<UpdatePhase>("phase");
  QTest::newRow("manual, newer") << false << 0 << UpdatePhase::available;
  QTest::newRow("manual, nothing newer") << false << 1 << UpdatePhase::current;
  QTest::newRow("manual, error") << false << 2 << UpdatePhase::checkFailed;
  QTest::newRow("automatic, newer") << true << 0 << UpdatePhase::available;
  QTest::newRow("automatic, nothing newer") << true << 1 << UpdatePhase::idle;
  QTest::newRow("automatic, error") << true << 2 << UpdatePhase::idle;
}

void TestUpdateController::checkEnds() {
  QFETCH(bool, automatic);
  QFETCH(int, outcome);
  QFETCH(UpdatePhase, phase);
  bool finished = false;
  _controller->check(automatic, [&finished] { finished = true; });
  QCOMPARE(_controller->phase(), UpdatePhase::checking);
  QCOMPARE(_changes->count(), 1);
  _service->answerCheck(outcome == 0 ? found() : outcome == 1 ? nothingNewer() : failure());
  QCOMPARE(_controller->phase(), phase);
  QCOMPARE(_changes->count(), 2);
  QVERIFY(finished);
  QCOMPARE(_controller->release().has_value(), outcome == 0);
}

void TestUpdateController::checkLogsItsFailure() {
  testsupport::MessageCatcher messages;
  _controller->check();
  _service->answerCheck(failure());
  QCOMPARE(messages.startingWith(QStringLiteral("Update check failed: ")),
           QStringList{"Update check failed: Update request failed: HTTP 500"});

  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  _service->answerDownload({{}, QStringLiteral("Installer verification failed")});
  QCOMPARE(_controller->phase(), UpdatePhase::downloadFailed);
  QCOMPARE(messages.startingWith(QStringLiteral("Update download failed: ")).size(), 1);
}

void TestUpdateController::notConfiguredDoesNothing() {
  _service->enabled = false;
  QVERIFY(!_controller->isEnabled());
  _controller->check();
  _controller->check(true);
  QCOMPARE(_service->checks, 0);
  QCOMPARE(_controller->phase(), UpdatePhase::idle);
  QCOMPARE(_changes->count(), 0);
}

void TestUpdateController::downloadEnds() {
  _controller->download();  // no release yet
  QCOMPARE(_service->downloads, 0);

  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  QCOMPARE(_controller->phase(), UpdatePhase::downloading);
  QCOMPARE(_service->downloadedRelease, release());
  QCOMPARE(_service->downloadFolder, QStringLiteral("/tmp/updates-here"));
  _service->answerDownload({{}, QStringLiteral("Unexpected installer size")});
  QCOMPARE(_controller->phase(), UpdatePhase::downloadFailed);
  QVERIFY(_controller->installer().isEmpty());

  // "重试下载" starts over from 0.
  _controller->download();
  QCOMPARE(_controller->progress(), 0.0);
  _service->answerDownload({QStringLiteral("/tmp/x/typeloom-setup.exe"), {}});
  QCOMPARE(_controller->phase(), UpdatePhase::ready);
  QCOMPARE(_controller->installer(), QStringLiteral("/tmp/x/typeloom-setup.exe"));
}

void TestUpdateController::installEnds_data() {
  QTest::addColumn<bool>("verifies");
  QTest::addColumn<bool>("opens");
  QTest::addColumn<UpdatePhase>("phase");
  QTest::addColumn<int>("quits");
  QTest::newRow("opened: the application ends") << true << true << UpdatePhase::opening << 1;
  QTest::newRow("changed on disk") << false << true << UpdatePhase::downloadFailed << 0;
  QTest::newRow("not opened") << true << false << UpdatePhase::openFailed << 0;
}

void TestUpdateController::installEnds() {
  QFETCH(bool, verifies);
  QFETCH(bool, opens);
  QFETCH(UpdatePhase, phase);
  QFETCH(int, quits);
  downloadRelease();
  _service->verifies = verifies;
  _opens = opens;
  _controller->installAndRestart();
  QCOMPARE(_controller->phase(), UpdatePhase::opening);
  QVERIFY(waitForInstall());
  QCOMPARE(_service->verifications.load(), 1);
  QCOMPARE(_controller->phase(), phase);
  QCOMPARE(_quits, quits);
  // An installer that no longer verifies is never handed to the system, and is gone.
  QCOMPARE(_opened.size(), verifies ? 1 : 0);
  QCOMPARE(_controller->installer().isEmpty(), !verifies);
}

void TestUpdateController::busyPhasesRefuseEverything() {
  _controller->check();
  _controller->check();
  QCOMPARE(_service->checks, 1);
  _service->answerCheck(found());

  // Two quick clicks on "下载更新".
  _controller->download();
  _controller->download();
  QCOMPARE(_service->downloads, 1);
  _controller->check();
  _controller->installAndRestart();
  _controller->postpone();
  QCOMPARE(_service->checks, 1);
  QCOMPARE(_controller->phase(), UpdatePhase::downloading);

  _service->answerDownload({QStringLiteral("/tmp/x/typeloom-setup.exe"), {}});
  _service->verifies = true;
  _opens = true;
  _controller->setQuit([] {});  // stays in `opening`, as while the installer starts
  _controller->installAndRestart();
  QCOMPARE(_controller->phase(), UpdatePhase::opening);
  _controller->installAndRestart();
  _controller->download();
  _controller->check();
  QTRY_COMPARE(_service->verifications.load(), 1);
  _controller->installAndRestart();
  QCOMPARE(_controller->phase(), UpdatePhase::opening);
  QCOMPARE(_service->verifications.load(), 1);
  QCOMPARE(_service->downloads, 1);
  QCOMPARE(_service->checks, 1);
}

void TestUpdateController::progressNotifiesPerWholePercent() {
  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  _changes->clear();
  _service->progress(0.004);
  _service->progress(0.009);
  QCOMPARE(_changes->count(), 0);
  QCOMPARE(_controller->progress(), 0.0);
  _service->progress(0.01);
  QCOMPARE(_changes->count(), 1);
  QCOMPARE(_controller->progress(), 0.01);
  _service->progress(0.015);
  QCOMPARE(_changes->count(), 1);
  _service->progress(0.5);
  _service->progress(1.0);
  QCOMPARE(_changes->count(), 3);
  QCOMPARE(_controller->progress(), 1.0);
}

void TestUpdateController::postponeKeepsTheInstaller() {
  _controller->postpone();  // not ready: nothing
  QCOMPARE(_changes->count(), 0);
  downloadRelease();
  _controller->postpone();
  QCOMPARE(_controller->phase(), UpdatePhase::idle);
  QVERIFY(_controller->release().has_value());
  QVERIFY(!_controller->installer().isEmpty());
  // Installing later needs no new download.
  _controller->installAndRestart();
  QVERIFY(waitForInstall());
  QCOMPARE(_service->downloads, 1);
  QCOMPARE(_quits, 1);
}

void TestUpdateController::checkAfterPostpone_data() {
  QTest::addColumn<bool>("succeeds");
  QTest::newRow("a still newer release") << true;
  QTest::newRow("the check fails") << false;
}

void TestUpdateController::checkAfterPostpone() {
  QFETCH(bool, succeeds);
  downloadRelease();
  _controller->postpone();
  _controller->check();
  _service->answerCheck(succeeds ? found(QStringLiteral("1.3.0")) : failure());
  if (succeeds) {
    QCOMPARE(_controller->phase(), UpdatePhase::available);
    QCOMPARE(_controller->release()->version, QStringLiteral("1.3.0"));
    QVERIFY(_controller->installer().isEmpty());
  } else {
    QCOMPARE(_controller->phase(), UpdatePhase::checkFailed);
    QCOMPARE(_controller->release()->version, QStringLiteral("1.2.0"));
    QVERIFY(!_controller->installer().isEmpty());
  }
}

void TestUpdateController::skippedVersionIsNotOfferedAgain() {
  _controller->skipVersion();  // nothing known: nothing happens
  QCOMPARE(_changes->count(), 0);

  _controller->check(true);
  _service->answerCheck(found());
  _controller->skipVersion();
  QCOMPARE(_controller->phase(), UpdatePhase::idle);
  QVERIFY(!_controller->release().has_value());
  QCOMPARE(_controller->skippedVersion(), std::optional<QString>("1.2.0"));

  _controller->check();
  _service->answerCheck(found());
  QCOMPARE(_controller->phase(), UpdatePhase::current);
  QVERIFY(!_controller->release().has_value());
  // A newer version than the skipped one is offered.
  _controller->check();
  _service->answerCheck(found(QStringLiteral("1.2.1")));
  QCOMPARE(_controller->phase(), UpdatePhase::available);
}

void TestUpdateController::disposedControllerStaysSilent() {
  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  _changes->clear();
  _controller->dispose();
  _service->progress(0.5);
  _service->answerDownload({QStringLiteral("/tmp/x/typeloom-setup.exe"), {}});
  QCOMPARE(_changes->count(), 0);
  QCOMPARE(_controller->phase(), UpdatePhase::downloading);
  QCOMPARE(_quits, 0);
}

void TestUpdateController::startCheckOffersOnlyOutsideSettings_data() {
  QTest::addColumn<bool>("onSettings");
  QTest::addColumn<int>("outcome");  // 0 newer, 1 nothing newer, 2 error
  QTest::addColumn<int>("offers");
  QTest::newRow("newer, on another screen") << false << 0 << 1;
  QTest::newRow("newer, on the settings screen") << true << 0 << 0;
  QTest::newRow("nothing newer") << false << 1 << 0;
  QTest::newRow("check failed") << false << 2 << 0;
}

void TestUpdateController::startCheckOffersOnlyOutsideSettings() {
  QFETCH(bool, onSettings);
  QFETCH(int, outcome);
  QFETCH(int, offers);
  QList<UpdateRelease> offered;
  // The screen is looked at when the check ends, not when it starts.
  bool settingsShown = false;
  _controller->checkAtStart([&settingsShown] { return !settingsShown; },
                            [&offered](const UpdateRelease& r) { offered.append(r); });
  settingsShown = onSettings;
  _service->answerCheck(outcome == 0 ? found() : outcome == 1 ? nothingNewer() : failure());
  QCOMPARE(offered.size(), offers);
  if (offers > 0) {
    QCOMPARE(offered.first(), release());
  }
  QCOMPARE(_controller->phase(), outcome == 0 ? UpdatePhase::available : UpdatePhase::idle);
}

// The window goes on painting "正在打开安装包…" while the installer is hashed: the hash
// runs on a worker thread and its answer comes back through the event loop.
void TestUpdateController::installerIsHashedOffTheUiThread() {
  downloadRelease();
  _service->verifies = false;
  _changes->clear();
  _controller->installAndRestart();
  QCOMPARE(_controller->phase(), UpdatePhase::opening);
  QCOMPARE(_changes->count(), 1);
  QVERIFY(waitForInstall());
  QVERIFY(_service->verifiedOn != nullptr);
  QVERIFY(_service->verifiedOn != QThread::currentThread());
  QCOMPARE(_controller->phase(), UpdatePhase::downloadFailed);

  // A controller that goes while the hash runs waits for it and hears nothing more.
  _controller->check();
  _service->answerCheck(found());
  _controller->download();
  _service->answerDownload({QStringLiteral("/tmp/typeloom-update-y/typeloom-setup.exe"), {}});
  _controller->installAndRestart();
  _changes.reset();
  _controller.reset();
  QCoreApplication::processEvents();
  QCOMPARE(_quits, 0);
}

void TestUpdateController::oldDownloadFoldersAreRemoved_data() {
  QTest::addColumn<QString>("after");
  QTest::addColumn<bool>("keepsInstaller");
  QTest::newRow("the start") << "start" << false;
  QTest::newRow("a newer check after postponing") << "newer check" << false;
  QTest::newRow("a failed check after postponing") << "failed check" << true;
  QTest::newRow("skipping the version") << "skip" << false;
  QTest::newRow("a failed second verification") << "verification" << false;
}

void TestUpdateController::oldDownloadFoldersAreRemoved() {
  QFETCH(QString, after);
  QFETCH(bool, keepsInstaller);
  QTemporaryDir temp;
  QTemporaryDir elsewhere;
  const QDir folder(temp.path());
  const QString installer = folder.filePath("typeloom-update-current/typeloom-setup.exe");
  // What earlier downloads left, beside what is not the updater's.
  const auto litter = [&] {
    for (const char* name : {"typeloom-update-current", "typeloom-update-old1",
                             "typeloom-update-old2", "notes-typeloom-update-", "other"})
      QVERIFY(folder.mkpath(QString::fromLatin1(name)));
    for (const QString& file :
         {installer, folder.filePath("typeloom-update-old1/typeloom-setup.exe"),
          folder.filePath("typeloom-update-file"),
          QDir(elsewhere.path()).filePath("precious.txt")}) {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // A link of that name into another folder is never followed.
    QVERIFY(QFile::link(elsewhere.path(), folder.filePath("typeloom-update-link")));
  };
  _controller->setDownloadFolder(temp.path());

  if (after == u"start") {
    litter();
    _controller->checkAtStart([] { return false; }, [](const UpdateRelease&) {});
  } else {
    _controller->check();
    _service->answerCheck(found());
    _controller->download();
    _service->answerDownload({installer, {}});
    litter();
    if (after == u"newer check" || after == u"failed check") {
      _controller->postpone();
      QVERIFY(folder.exists("typeloom-update-old1"));  // postponing alone removes nothing
      _controller->check();
      _service->answerCheck(after == u"newer check" ? found(QStringLiteral("1.3.0")) : failure());
    } else if (after == u"skip") {
      _controller->skipVersion();
    } else {
      _service->verifies = false;
      _controller->installAndRestart();
      QVERIFY(waitForInstall());
    }
  }
  QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  left.sort();
  QStringList expected{"notes-typeloom-update-", "other", "typeloom-update-file",
                       "typeloom-update-link"};
  if (keepsInstaller)
    expected.insert(2, "typeloom-update-current");
  QCOMPARE(left, expected);
  QVERIFY(QFile::exists(QDir(elsewhere.path()).filePath("precious.txt")));
}

QTEST_GUILESS_MAIN(TestUpdateController)
#include "test_update_controller.moc"
