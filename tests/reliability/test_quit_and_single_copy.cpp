// The program as a desktop session treats it. Started twice on one data folder, the
// second copy asks the first to show its window and ends with 0; a lock left by a copy
// that crashed does not stop a start. SIGTERM (a logout), SIGINT and SIGHUP end it as
// closing the window does: text typed into the writing desk a moment before is on the
// disk, and the exit code is 0.

#include <QtTest>

#include <QLocalSocket>

#include <csignal>

#include "models/json_fields.h"
#include "services/instance_handover.h"
#include "services/instance_lock.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

QString binary(const char* name) {
  return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

void prepare(QProcess& process, const QString& dataHome) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
}

// Whether the copy on `folder` answers on its socket within `ms`.
bool answers(const QString& folder, int ms) {
  QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    QLocalSocket socket;
    socket.connectToServer(InstanceHandover::serverName(folder));
    if (socket.waitForConnected(200))
      return true;
    QThread::msleep(50);
  }
  return false;
}

void terminate(QProcess& process, int signal = SIGTERM) {
  ::kill(static_cast<pid_t>(process.processId()), signal);
}

}  // namespace

class QuitAndSingleCopyTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void secondCopyHandsOverToTheFirst() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Typeloom"));
    QProcess first;
    prepare(first, home.path());
    first.start(binary("typeloom"), {});
    QVERIFY(first.waitForStarted());
    QVERIFY2(answers(folder, 20'000), first.readAllStandardError().constData());
    QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + InstanceLock::kFileName));

    QProcess second;
    prepare(second, home.path());
    second.start(binary("typeloom"), {});
    QVERIFY(second.waitForFinished(20'000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    QByteArray errors;
    QDeadlineTimer deadline(10'000);
    while (!errors.contains("再次启动的键织已转到这个窗口") && !deadline.hasExpired()) {
      first.waitForReadyRead(100);
      errors += first.readAllStandardError();
    }
    QVERIFY2(errors.contains("再次启动的键织已转到这个窗口"), errors.constData());
    QCOMPARE(first.state(), QProcess::Running);

    terminate(first);
    QVERIFY(first.waitForFinished(20'000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + InstanceLock::kFileName));
  }

  void lockOfACrashedCopyDoesNotStopAStart() {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Typeloom"));
    {
      // The lock of a copy killed before it could remove it.
      QProcess crashed;
      prepare(crashed, home.path());
      crashed.start(binary("typeloom"), {});
      QVERIFY(crashed.waitForStarted());
      QVERIFY(answers(folder, 20'000));
      crashed.kill();
      QVERIFY(crashed.waitForFinished(10'000));
      QVERIFY(QFileInfo::exists(folder + QLatin1Char('/') + InstanceLock::kFileName));
    }
    QProcess next;
    prepare(next, home.path());
    next.start(binary("typeloom"), {});
    QVERIFY(next.waitForStarted());
    QVERIFY2(answers(folder, 20'000), next.readAllStandardError().constData());
    terminate(next);
    QVERIFY(next.waitForFinished(20'000));
    QCOMPARE(next.exitCode(), 0);
  }

  void signalSavesTheWritingDesk_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM (logout)") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
  }
  void signalSavesTheWritingDesk() {
    QFETCH(int, signal);
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Typeloom"));
    const QString text = QStringLiteral("春眠不觉晓 written just now");
    QProcess desk;
    prepare(desk, home.path());
    desk.start(binary("writing_desk_victim"), {text});
    QVERIFY(desk.waitForStarted());
    QByteArray output;
    QDeadlineTimer deadline(20'000);
    while (!output.contains("typed\n") && !deadline.hasExpired() &&
           desk.state() == QProcess::Running) {
      desk.waitForReadyRead(100);
      output += desk.readAllStandardOutput();
    }
    QVERIFY2(output.contains("typed\n"), desk.readAllStandardError().constData());
    // Well inside the desk's 600 ms autosave pause.
    QTest::qWait(100);
    terminate(desk, signal);
    QVERIFY(desk.waitForFinished(20'000));
    QCOMPARE(desk.exitStatus(), QProcess::NormalExit);
    QCOMPARE(desk.exitCode(), 0);

    const QByteArray bytes = readFile(folder + QStringLiteral("/writing_entries.json"));
    const Json entries = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    QVERIFY2(entries.is_array() && entries.size() == 1, bytes.constData());
    QCOMPARE(QString::fromStdString(entries[0]["text"].get<std::string>()), text);
  }
};

QTEST_GUILESS_MAIN(QuitAndSingleCopyTest)
#include "test_quit_and_single_copy.moc"
