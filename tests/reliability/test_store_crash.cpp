// The store under a hard kill. store_crash_writer plays the crash script on a real
// AppStore in a temporary data folder and is killed with SIGKILL at a random moment,
// a hundred times over on the same folder. After every kill a fresh store starts on the
// folder, as the next launch of the program would, and the folder must hold, for each
// of the four files, one complete snapshot that the writer queued, no older than what
// the writer had already seen reach the disk (for the records, "records.json" with its
// journal replayed over it); no ".save-" folder may survive that
// start, and nothing may have been moved aside, since no file is ever unreadable.
//
// TYPELOOM_CRASH_SEED and TYPELOOM_CRASH_KILLS replay or lengthen a run.

#include <QtTest>

#include <optional>
#include <random>

#include "crash_script.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_journal.h"
#include "store/record_reader.h"
#include "store/settings.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

const QStringList kFiles = {QStringLiteral("records.json"), QStringLiteral("articles.json"),
                            QStringLiteral("writing_entries.json"),
                            QStringLiteral("settings.json")};

template <typename List>
QByteArray encodeList(const List& items) {
  Json array = Json::array();
  for (const auto& item : items) array.push_back(item.toJson());
  return QByteArray::fromStdString(array.dump(2));
}

// One file's possible contents during a round: what it held when the round began (none
// when it did not exist) and every snapshot the script queued for it, with the step
// that queued it.
struct FileHistory {
  QList<std::optional<QByteArray>> contents;
  QList<int> steps;

  void add(int step, std::optional<QByteArray> bytes) {
    contents.append(std::move(bytes));
    steps.append(step);
  }
  // The newest content queued no later than `step`.
  qsizetype lastAt(int step) const {
    qsizetype index = 0;
    while (index + 1 < steps.size() && steps[index + 1] <= step) ++index;
    return index;
  }
};

// The store as the writer holds it, replayed by the script's rules.
struct ScriptModel {
  RecordList records;
  ArticleList articles;
  WritingEntryList entries;
  Settings settings;
  QHash<QString, FileHistory> histories;

  void run(int round, int lastStep) {
    for (int step = 1; step <= lastStep; ++step) {
      records.prepend(crashscript::recordFor(round, step));
      histories[kFiles[0]].add(step, encodeList(records));

      const CustomArticle article = crashscript::articleFor(round, step);
      const auto sameArticle = [&](const CustomArticle& a) { return a.id == article.id; };
      if (const auto a = std::find_if(articles.begin(), articles.end(), sameArticle);
          a != articles.end())
        *a = article;
      else
        articles.append(article);
      histories[kFiles[1]].add(step, encodeList(articles));

      const WritingEntry entry = crashscript::entryFor(round, step);
      const auto sameEntry = [&](const WritingEntry& e) { return e.id == entry.id; };
      if (const auto e = std::find_if(entries.begin(), entries.end(), sameEntry);
          e != entries.end())
        *e = entry;
      else
        entries.prepend(entry);
      if (settings.writingEntryID.isEmpty())
        settings.writingEntryID = entry.id;
      histories[kFiles[2]].add(step, encodeList(entries));

      settings.gameLevelID = crashscript::levelIDFor(round, step);
      histories[kFiles[3]].add(step, QByteArray::fromStdString(settings.toJson().dump(2)));

      if (crashscript::clearsRecords(step, records.size())) {
        records.clear();
        histories[kFiles[0]].add(step, encodeList(records));
      }
    }
  }
};

// What the records files give together: "records.json" with the journal replayed over
// it, in the file's form; none when neither holds anything.
std::optional<QByteArray> recordsOnDisk(const QDir& dir) {
  const QString file = dir.filePath(kFiles[0]);
  const QString journal = dir.filePath(recordjournal::kJournalFile);
  RecordList records;
  if (QFileInfo::exists(file))
    records = readRecords(readFile(file));
  qsizetype bad = 0;
  const qsizetype lines =
      QFileInfo::exists(journal) ? recordjournal::replay(readFile(journal), records, bad) : 0;
  if (bad > 0)
    return QByteArrayLiteral("unreadable journal");
  if (!QFileInfo::exists(file) && lines == 0)
    return std::nullopt;
  return encodeList(records);
}

// The number of elements of a JSON array file; 0 when there is no file.
qsizetype itemsIn(const std::optional<QByteArray>& file) {
  return file ? static_cast<qsizetype>(Json::parse(file->toStdString()).size()) : 0;
}

struct KillResult {
  bool killed = false;  // false: the writer did not start, or ended before the kill
  bool ready = false;
  int lastDurableStep = 0;
  QByteArray errors;
};

}  // namespace

class StoreCrashTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void killedWriterLosesNothing();

 private:
  KillResult runAndKill(const QString& folder, int round, std::mt19937& random);
};

KillResult StoreCrashTest::runAndKill(const QString& folder, int round, std::mt19937& random) {
  KillResult result;
  QProcess writer;
  writer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/store_crash_writer"));
  writer.setArguments({folder, QString::number(round)});
  writer.start();
  if (!writer.waitForStarted()) {
    result.errors = writer.errorString().toUtf8();
    return result;
  }

  // Most kills hit the writing; one in six lands while the store is still starting.
  QByteArray output;
  const bool duringStart = random() % 6 == 0;
  QDeadlineTimer startLimit(20'000);
  while (!duringStart && !output.contains("ready\n") && !startLimit.hasExpired() &&
         writer.state() == QProcess::Running) {
    writer.waitForReadyRead(static_cast<int>(startLimit.remainingTime()));
    output += writer.readAllStandardOutput();
  }
  const int delayMs = std::uniform_int_distribution<int>(0, duringStart ? 30 : 250)(random);
  QDeadlineTimer killAt(delayMs);
  while (!killAt.hasExpired() && writer.state() == QProcess::Running) {
    writer.waitForReadyRead(std::max(1, static_cast<int>(killAt.remainingTime())));
    output += writer.readAllStandardOutput();
  }
  const bool stillRunning = writer.state() == QProcess::Running;
  writer.kill();
  writer.waitForFinished();
  output += writer.readAllStandardOutput();
  result.killed = stillRunning;
  result.errors = writer.readAllStandardError();

  for (const QByteArray& line : output.split('\n')) {
    if (line == "ready")
      result.ready = true;
    else if (line.startsWith("durable "))
      result.lastDurableStep = std::max(result.lastDurableStep, line.mid(8).toInt());
  }
  return result;
}

void StoreCrashTest::killedWriterLosesNothing() {
  const quint32 seed = qEnvironmentVariableIsSet("TYPELOOM_CRASH_SEED")
                           ? qEnvironmentVariable("TYPELOOM_CRASH_SEED").toUInt()
                           : 20251215u;
  const int kills = qEnvironmentVariableIsSet("TYPELOOM_CRASH_KILLS")
                        ? qEnvironmentVariableIntValue("TYPELOOM_CRASH_KILLS")
                        : 100;
  std::mt19937 random(seed);
  QTemporaryDir temp;
  QVERIFY(temp.isValid());
  const QString folder = temp.filePath(QStringLiteral("Typeloom"));

  ManualClock clock;
  ScriptModel start;  // the store as the previous start found it
  {
    AppStore store(clock, folder);
    store.load(smallGameCatalog());
    start.settings = store.settings();
  }
  QHash<QString, std::optional<QByteArray>> onDisk;
  int interruptedWrites = 0;
  int totalSteps = 0;

  for (int round = 1; round <= kills; ++round) {
    const KillResult kill = runAndKill(folder, round, random);
    QVERIFY2(kill.killed, kill.errors.constData());
    const int lastQueuedStep = kill.ready ? kill.lastDurableStep + crashscript::kWaitEvery : 0;
    totalSteps += kill.lastDurableStep;

    ScriptModel model = start;
    for (const QString& name : kFiles) model.histories[name].add(0, onDisk.value(name));
    model.run(round, lastQueuedStep);

    const QDir dir(folder);
    const QStringList leftovers = dir.entryList({QStringLiteral(".save-*")},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    interruptedWrites += leftovers.isEmpty() ? 0 : 1;

    for (const QString& name : kFiles) {
      const QString path = dir.filePath(name);
      const std::optional<QByteArray> content =
          name == kFiles[0]                ? recordsOnDisk(dir)
          : QFileInfo::exists(path) ? std::optional(readFile(path))
                                    : std::nullopt;
      const FileHistory& history = model.histories[name];
      const qsizetype oldest = history.lastAt(kill.lastDurableStep);
      const qsizetype newest = history.lastAt(lastQueuedStep);
      bool found = false;
      for (qsizetype i = oldest; i <= newest && !found; ++i) found = history.contents[i] == content;
      const QString where = QStringLiteral("kill %1 (seed %2, %6), %3 after durable step %4: %5")
                                .arg(round)
                                .arg(seed)
                                .arg(name)
                                .arg(kill.lastDurableStep)
                                .arg(content ? QString::fromUtf8(content->left(300))
                                             : QStringLiteral("missing"))
                                .arg(kill.ready ? "ready" : "not ready");
      QVERIFY2(found, qPrintable(where));
      onDisk[name] = content;
    }

    // The next start of the program.
    MessageCatcher messages;
    AppStore store(clock, folder);
    store.load(smallGameCatalog());
    const QStringList after = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : after) {
      QVERIFY2(kFiles.contains(name) || name == recordjournal::kJournalFile,
               qPrintable(QStringLiteral("kill %1: %2 left in the data folder").arg(round).arg(name)));
    }
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.messages().join(u'\n')));
    QCOMPARE(store.records().size(), itemsIn(onDisk.value(kFiles[0])));
    QCOMPARE(store.articles().size(), itemsIn(onDisk.value(kFiles[1])));
    QCOMPARE(store.writingEntries().size(), itemsIn(onDisk.value(kFiles[2])));

    start = ScriptModel{store.records(), store.articles(), store.writingEntries(), store.settings(), {}};
  }
  qInfo("%d kills survived (seed %u); %d steps made durable; %d kills left a write half done",
        kills, seed, totalSteps, interruptedWrites);
}

QTEST_GUILESS_MAIN(StoreCrashTest)
#include "test_store_crash.moc"
