// Backing up and restoring a long history of 100,000 practice records: writing the
// backup file, reading and checking it (what the restore preview waits for), restoring
// it into an empty data folder, and restoring it again where everything is already
// there (the merge alone, nothing written).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "models/moment.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/backup/data_backup.h"
#include "store/backup/data_restore.h"
#include "support/bench_support.h"

namespace {

// Times backup, reading and restoring against one shared data set. The first call to history()
// writes the records as JSON into a temporary folder and backs that folder up once; the later
// calls reuse both. The reading and restoring benchmarks depend on that backup file, and the merge
// benchmark also on the data folder, so no benchmark may alter either: output goes to separate
// scratch paths in the same temporary folder.
constexpr int kRecordCount = 100'000;
constexpr qint64 kDayMicros = 86'400'000'000;
const qint64 kNow = localMoment(QDate(2026, 12, 15), QTime(20, 0));
const QString kVersion = QStringLiteral("1.1.9");

// A data folder with `count` runs, 100 a day, newest first, and its backup file.
class History {
 public:
  History() {
    Json records = Json::array();
    ManualClock clock(kNow);
    for (int i = 0; i < kRecordCount; ++i) {
      // Steps back one day per 100 records and one minute per record within a day: i = 250 lands 2
      // days and 50 minutes before kNow, at 19:10.
      clock.setWallMicros(kNow - (i / 100) * kDayMicros - qint64(i % 100) * 60'000'000);
      records.push_back(PracticeRecord::make(clock, PracticeMode::chinese,
                                             QStringLiteral("zh-%1").arg(i % 40),
                                             QStringLiteral("春晓 · 孟浩然"), 95.5, 120, 118, 2)
                            .toJson());
    }
    // QFile creates a missing file but not a missing folder, so the folder has to exist before the
    // open.
    QDir().mkpath(folder());
    QFile file(folder() + QStringLiteral("/records.json"));
    if (!file.open(QIODevice::WriteOnly))
      qFatal("cannot write the benchmark's records");
    file.write(QByteArray::fromStdString(records.dump(2)));
    // Closing flushes the buffered JSON to disk, so that backUp reads the complete file.
    file.close();
    if (!databackup::backUp(folder(), backup(), kNow, kVersion).ok)
      qFatal("cannot write the benchmark's backup");
  }

  QString folder() const { return _temp.filePath(QStringLiteral("data")); }
  QString backup() const { return _temp.filePath(QStringLiteral("history.typeloom-backup")); }
  QString scratch(const QString& name) const { return _temp.filePath(name); }

 private:
  // Owns everything written here: the folder and its contents are removed when this object is
  // destroyed at exit.
  QTemporaryDir _temp;
};

const History& history() {
  static const History instance;
  return instance;
}

void BM_BackUp(benchmark::State& state) {
  // A file of its own, so the backup the other benchmarks read is not overwritten.
  const QString target = history().scratch(QStringLiteral("again.typeloom-backup"));
  for (auto _ : state) {
    const BackupOutcome outcome = databackup::backUp(history().folder(), target, kNow, kVersion);
    benchmark::DoNotOptimize(outcome.ok);
  }
  state.counters["bytes"] = static_cast<double>(QFile(target).size());
}
BENCHMARK(BM_BackUp)->Unit(benchmark::kMillisecond);

void BM_ReadBackup(benchmark::State& state) {
  for (auto _ : state) {
    const BackupDocument document = datarestore::readBackupFile(history().backup());
    benchmark::DoNotOptimize(document.data.records.size());
  }
}
BENCHMARK(BM_ReadBackup)->Unit(benchmark::kMillisecond);

void BM_RestoreIntoEmptyFolder(benchmark::State& state) {
  ManualClock clock(kNow);
  int round = 0;
  for (auto _ : state) {
    // The count rises with each pass, so every restore gets a folder name not yet used in this
    // call.
    const QString target = history().scratch(QStringLiteral("empty-%1").arg(++round));
    const RestoreOutcome outcome =
        datarestore::restoreIntoFolder(target, history().backup(), false, clock, kVersion);
    if (!outcome.ok)
      state.SkipWithError(outcome.message.toStdString().c_str());
    // Deleting the restored folder is kept out of the measured time.
    state.PauseTiming();
    QDir(target).removeRecursively();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RestoreIntoEmptyFolder)->Unit(benchmark::kMillisecond);

void BM_RestoreWhatIsAlreadyThere(benchmark::State& state) {
  ManualClock clock(kNow);
  for (auto _ : state) {
    const RestoreOutcome outcome =
        datarestore::restoreIntoFolder(history().folder(), history().backup(), false, clock, kVersion);
    // Any change would mean the pass measured more than the merge and altered the shared folder
    // for later passes.
    if (!outcome.ok || outcome.preview.changesAnything())
      state.SkipWithError("the restore changed something");
  }
}
BENCHMARK(BM_RestoreWhatIsAlreadyThere)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  history();  // written once, before any timing
  return benchsupport::runBenchmarks(argc, argv);
}
