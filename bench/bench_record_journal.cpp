// What a finished run costs as the history grows (1,000, 10,000, 100,000 and 200,000
// records): the UI thread's time in addRecord, the time until the run is on the disk
// (the store's recordSaved), and the bytes written for it — its journal line, plus its
// share of the fold that later rewrites "records.json" (one fold's bytes spread over the
// runs that make the journal fold). The figures should stay flat. The fold's own time is
// the longest a run can wait for the disk: one that ends while a fold runs waits for it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

#include "data/catalog.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/record_journal.h"
#include "store/store_file_system.h"
#include "support/bench_support.h"
#include "support/process_usage.h"

namespace {

class CountingFileSystem final : public StoreFileSystem {
 public:
  bool writeDurably(const QString& path, const QByteArray& bytes, QString& error) override {
    add(bytes.size());
    return StoreFileSystem::writeDurably(path, bytes, error);
  }
  bool appendDurably(const QString& path, const QByteArray& bytes, QString& error) override {
    add(bytes.size());
    return StoreFileSystem::appendDurably(path, bytes, error);
  }
  qint64 take() {
    QMutexLocker lock(&_mutex);
    return std::exchange(_bytes, 0);
  }

 private:
  void add(qint64 bytes) {
    QMutexLocker lock(&_mutex);
    _bytes += bytes;
  }
  QMutex _mutex;
  qint64 _bytes = 0;
};

void writeHistory(const QString& folder, int count, ManualClock& clock) {
  RecordList records;
  for (int i = 0; i < count; ++i) {
    clock.advanceSeconds(60);
    records.append(PracticeRecord::make(clock, PracticeMode::chinese,
                                        QStringLiteral("zh-%1").arg(i % 40),
                                        QStringLiteral("春晓 · 孟浩然"), 95.5, 120, 118, 2));
  }
  Json array = Json::array();
  for (auto it = records.crbegin(); it != records.crend(); ++it) array.push_back(it->toJson());
  QFile file(folder + QStringLiteral("/records.json"));
  if (!file.open(QIODevice::WriteOnly))
    qFatal("cannot write the benchmark's records");
  file.write(QByteArray::fromStdString(array.dump(2)));
}

void BM_AddRecord(benchmark::State& state) {
  const int history = static_cast<int>(state.range(0));
  QTemporaryDir folder;
  ManualClock clock;
  writeHistory(folder.path(), history, clock);
  CountingFileSystem fileSystem;
  AppStore store(clock, folder.path(), &fileSystem);
  store.load(Catalog::instance());

  qint64 uiNanos = 0;
  qint64 durableNanos = 0;
  qint64 slowestDurableNanos = 0;
  qint64 journalBytes = 0;
  for (auto _ : state) {
    clock.advanceSeconds(90);
    const PracticeRecord record =
        PracticeRecord::make(clock, PracticeMode::words, "w-1", "常用词", 60, 200, 195, 5);
    QEventLoop loop;
    QObject::connect(&store, &AppStore::recordSaved, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    store.addRecord(record);
    uiNanos += timer.nsecsElapsed();
    loop.exec();
    const qint64 durable = timer.nsecsElapsed();
    durableNanos += durable;
    slowestDurableNanos = std::max(slowestDurableNanos, durable);
    state.SetIterationTime(static_cast<double>(durable) / 1e9);
    journalBytes += fileSystem.take();
  }
  // One fold of this history, spread over the runs that make the journal fold.
  QElapsedTimer foldTimer;
  foldTimer.start();
  store.waitForPendingWrites();
  const qint64 foldNanos = foldTimer.nsecsElapsed();
  const qint64 foldBytes = fileSystem.take();
  const double runsPerFold = static_cast<double>(RecordJournal::foldThreshold(history));
  const double n = static_cast<double>(state.iterations());
  state.counters["ui_us"] = static_cast<double>(uiNanos) / 1e3 / n;
  state.counters["durable_ms"] = static_cast<double>(durableNanos) / 1e6 / n;
  state.counters["slowestDurable_ms"] = static_cast<double>(slowestDurableNanos) / 1e6;
  state.counters["journalBytes"] = static_cast<double>(journalBytes) / n;
  state.counters["bytesPerRecord"] =
      static_cast<double>(journalBytes) / n + static_cast<double>(foldBytes) / runsPerFold;
  state.counters["fold_ms"] = static_cast<double>(foldNanos) / 1e6;
}
BENCHMARK(BM_AddRecord)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(200'000)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  return benchsupport::runBenchmarks(argc, argv);
}
