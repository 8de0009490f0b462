// A run reported saved is saved: saved_run_writer finishes runs on a history of 50,000
// records and is killed with SIGKILL 50 ms after it reports one on the disk, over and
// over on the same folder. Every run it reported must be there at the next start, and
// the history must hold nothing twice.
//
// TYPELOOM_SAVED_KILLS lengthens the run (20 by default).

#include <QtTest>

#include <csignal>

#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

constexpr int kHistory = 50'000;

QByteArray history(int count) {
  ManualClock clock;
  Json array = Json::array();
  RecordList records;
  for (int i = 0; i < count; ++i) {
    clock.advanceSeconds(60);
    records.append(PracticeRecord::make(clock, PracticeMode::words, QStringLiteral("w-%1").arg(i % 40),
                                        QStringLiteral("常用词"), 60, 40, 40, 0));
  }
  for (auto it = records.crbegin(); it != records.crend(); ++it) array.push_back(it->toJson());
  return QByteArray::fromStdString(array.dump(2));
}

}  // namespace

class SavedRunKillTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void runReportedSavedSurvivesAKill() {
    const int kills = qEnvironmentVariableIsSet("TYPELOOM_SAVED_KILLS")
                          ? qEnvironmentVariableIntValue("TYPELOOM_SAVED_KILLS")
                          : 20;
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Typeloom"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(folder + QStringLiteral("/records.json"), history(kHistory)));

    QStringList reported;
    int lost = 0;
    for (int round = 1; round <= kills; ++round) {
      QProcess writer;
      writer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/saved_run_writer"));
      writer.setArguments({folder});
      writer.start();
      QVERIFY(writer.waitForStarted());
      QByteArray output;
      QDeadlineTimer limit(30'000);
      while (!output.contains("saved ") && !limit.hasExpired() &&
             writer.state() == QProcess::Running) {
        writer.waitForReadyRead(100);
        output += writer.readAllStandardOutput();
      }
      QVERIFY2(output.contains("saved "), writer.readAllStandardError().constData());
      QDeadlineTimer killAt(50);
      while (!killAt.hasExpired() && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(std::max(1, static_cast<int>(killAt.remainingTime())));
        output += writer.readAllStandardOutput();
      }
      QVERIFY(writer.state() == QProcess::Running);
      ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
      writer.waitForFinished();
      output += writer.readAllStandardOutput();
      for (const QByteArray& line : output.split('\n')) {
        // Only whole lines: the last one may have been cut by the kill.
        if (line.startsWith("saved ") && output.contains(line + '\n'))
          reported.append(QString::fromLatin1(line.mid(6)));
      }

      ManualClock clock;
      AppStore store(clock, folder);
      store.load(smallGameCatalog());
      QSet<QString> ids;
      for (const PracticeRecord& record : store.records()) ids.insert(record.id.toString());
      QCOMPARE(ids.size(), store.records().size());
      for (const QString& id : reported) lost += ids.contains(id) ? 0 : 1;
      QVERIFY2(lost == 0, qPrintable(QStringLiteral("kill %1: a run reported saved is gone").arg(round)));
      QVERIFY(store.records().size() >= kHistory + reported.size());
    }
    qInfo("%d kills right after a run was reported saved, %lld runs reported, %d lost",
          kills, static_cast<long long>(reported.size()), lost);
  }
};

QTEST_GUILESS_MAIN(SavedRunKillTest)
#include "test_saved_run_kill.moc"
