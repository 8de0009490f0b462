// `typeloom --backup FILE` and `typeloom --restore FILE`, run as the real program: they
// need no display, print one line and exit 0, or exit 1 with the reason and leave the
// data folder as it was; a folder in use by a running copy is not restored into.

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "services/instance_lock.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// Each test builds data folders below one temporary folder, fills them with a generated history,
// runs the program as a child process and judges it by the Run it gets back. What happened to the
// data is checked separately, by comparing snapshots of whole folders.
struct Run {
  // Stays -1 when the program times out or crashes, so it matches none of the codes 0, 1 and 2
  // that the tests expect.
  int exitCode = -1;
  QString out;
  QString err;
};

// Maps each file's path relative to `folder` to its bytes, so folders in different places compare
// equal when their files do. Hidden files count, so a leftover dot file shows up as a difference;
// empty subfolders do not appear.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(folder).relativeFilePath(path), readFile(path));
  }
  return files;
}

}  // namespace

class TestBackupCommand : public QObject {
  Q_OBJECT

 private:
  // Shared by every test and row, which is why folder and file names carry the row's tag or
  // "refuse".
  QTemporaryDir _temp;

  // Runs the program with `dataHome` as the user's data location, without any display;
  // `platform` sets QT_QPA_PLATFORM when not empty.
  Run typeloom(const QString& dataHome, const QStringList& arguments, const QString& platform = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables inherited from a developer's desktop must go first, or the program could find
    // a display there and the test would prove nothing.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
      environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    // Bare file names in the arguments, such as "notes.txt", resolve against this folder.
    process.setWorkingDirectory(_temp.path());
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/typeloom"), arguments);
    Run run;
    // Also false when the program could not be started. The second wait lets the killed process
    // end before `process` is destroyed.
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      return run;
    }
    // After a crash QProcess's exitCode() is not meaningful, so it is replaced by -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
  }

  void makeHistory(const QString& folder) {
    QProcess process;
    process.start(QStringLiteral("python3"),
                  {sourceAssetsPath() + QStringLiteral("/../scripts/make_history.py"), folder});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
  }

 private Q_SLOTS:
  void aBackupRestoresOnAnotherComputer_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("no display at all") << QString();
    QTest::newRow("offscreen platform") << QStringLiteral("offscreen");
  }

  void aBackupRestoresOnAnotherComputer() {
    QFETCH(QString, platform);
    // "no display at all" becomes "no-display-at-all", giving each row its own folders and backup
    // file.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString school = _temp.filePath(tag + QStringLiteral("-school"));
    const QString home = _temp.filePath(tag + QStringLiteral("-home"));
    makeHistory(school + QStringLiteral("/Typeloom"));

    const QString file = tag + QStringLiteral(".typeloom-backup");
    const Run backup = typeloom(school, {QStringLiteral("--backup"), file}, platform);
    QCOMPARE(backup.exitCode, 0);
    QCOMPARE(backup.out.count(QLatin1Char('\n')), 1);
    QVERIFY2(backup.out.startsWith(QStringLiteral("已备份")), qPrintable(backup.out + backup.err));
    QVERIFY(QFile::exists(_temp.filePath(file)));

    const Run restore = typeloom(home, {QStringLiteral("--restore"), file}, platform);
    QCOMPARE(restore.exitCode, 0);
    QCOMPARE(restore.out.count(QLatin1Char('\n')), 1);
    QVERIFY2(restore.out.startsWith(QStringLiteral("已恢复")), qPrintable(restore.out + restore.err));
    // The home folder started out without data, so equal maps mean that every file arrived
    // unchanged and none was added.
    QCOMPARE(snapshot(home + QStringLiteral("/Typeloom")), snapshot(school + QStringLiteral("/Typeloom")));
  }

  void aRestoreThatCannotBeDoneSaysWhyAndChangesNothing() {
    const QString school = _temp.filePath(QStringLiteral("refuse-school"));
    const QString home = _temp.filePath(QStringLiteral("refuse-home"));
    makeHistory(school + QStringLiteral("/Typeloom"));
    makeHistory(home + QStringLiteral("/Typeloom"));
    QCOMPARE(typeloom(school, {QStringLiteral("--backup"), QStringLiteral("refuse.typeloom-backup")}).exitCode, 0);
    // Taken once both histories exist; the single comparison at the end covers all three refused
    // restores.
    const QMap<QString, QByteArray> before = snapshot(home + QStringLiteral("/Typeloom"));

    // The program is running on that folder.
    {
      // The test itself holds the lock in place of a running copy. The block ends its lifetime
      // before the next case, which must fail because of its file.
      InstanceLock running(home + QStringLiteral("/Typeloom"));
      QVERIFY(running.tryLock());
      const Run run = typeloom(home, {QStringLiteral("--restore"), QStringLiteral("refuse.typeloom-backup")});
      QCOMPARE(run.exitCode, 1);
      QVERIFY2(run.err.contains(QStringLiteral("请先关闭程序")), qPrintable(run.err));
      QVERIFY(run.out.isEmpty());
    }
    // A file that is no backup.
    QVERIFY(writeFile(_temp.filePath(QStringLiteral("notes.txt")), "只是一段笔记"));
    const Run foreign = typeloom(home, {QStringLiteral("--restore"), QStringLiteral("notes.txt")});
    QCOMPARE(foreign.exitCode, 1);
    QVERIFY2(foreign.err.contains(QStringLiteral("不是键织的备份文件")), qPrintable(foreign.err));
    // No file named at all.
    const Run missing = typeloom(home, {QStringLiteral("--restore")});
    // A command line without its file name gives 2, distinct from the 1 of a restore that was
    // refused.
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(!missing.err.isEmpty());

    QCOMPARE(snapshot(home + QStringLiteral("/Typeloom")), before);
  }
};

// Creates a QCoreApplication, so the test needs no display either, and applicationDirPath() can
// locate the program beside it.
QTEST_GUILESS_MAIN(TestBackupCommand)
#include "test_backup_command.moc"
