// The store with a long history of 100,000 practice records: start-up load time (also
// for 10,000 records, read on the UI thread before the first frame), the
// time a finished run costs the UI thread (the budget is under 1 ms: the file is
// encoded and written by the store's writer thread), how long until that write is on
// the disk, one rebuild's worth of statistics, and the learner's path (marks, bests,
// next lesson, today's goal) built once and then kept up run by run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

#include "data/catalog.h"
#include "models/moment.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/daily_goal.h"
#include "store/learning_path.h"
#include "store/lesson_progress.h"
#include "support/bench_support.h"
#include "support/process_usage.h"

namespace {

constexpr int kRecordCount = 100'000;
constexpr int kStartRecordCount = 10'000;
constexpr qint64 kDayMicros = 86'400'000'000;
const qint64 kNow = localMoment(QDate(2026, 12, 15), QTime(20, 0));

// A data folder whose "records.json" holds `count` runs, 100 a day, newest first.
class History {
 public:
  explicit History(int count) {
    Json records = Json::array();
    ManualClock clock(kNow);
    for (int i = 0; i < count; ++i) {
      clock.setWallMicros(kNow - (i / 100) * kDayMicros - qint64(i % 100) * 60'000'000);
      const bool game = i % 5 == 0;
      const PracticeRecord record = PracticeRecord::make(
          clock, game ? PracticeMode::game : PracticeMode::chinese,
          game ? QStringLiteral("game-en-3a-1") : QStringLiteral("zh-%1").arg(i % 40),
          QStringLiteral("春晓 · 孟浩然"), 95.5, 120, 118, 2,
          game ? std::optional<qint64>(i % 700) : std::nullopt);
      records.push_back(record.toJson());
    }
    QFile file(_folder.filePath(QStringLiteral("records.json")));
    if (!file.open(QIODevice::WriteOnly))
      qFatal("cannot write the benchmark's records");
    file.write(QByteArray::fromStdString(records.dump(2)));
  }

  std::unique_ptr<AppStore> open(Clock& clock) const {
    auto store = std::make_unique<AppStore>(clock, _folder.path());
    store->load(Catalog::instance());
    return store;
  }

 private:
  QTemporaryDir _folder;
};

const History& history() {
  static const History instance(kRecordCount);
  return instance;
}

const History& startHistory() {
  static const History instance(kStartRecordCount);
  return instance;
}

void loadStore(benchmark::State& state, const History& history) {
  ManualClock clock(kNow);
  for (auto _ : state) {
    auto store = history.open(clock);
    benchmark::DoNotOptimize(store->records().size());
  }
}

void BM_StoreLoad100k(benchmark::State& state) {
  loadStore(state, history());
}
BENCHMARK(BM_StoreLoad100k)->Unit(benchmark::kMillisecond);

void BM_StoreLoad10k(benchmark::State& state) {
  loadStore(state, startHistory());
}
BENCHMARK(BM_StoreLoad10k)->Unit(benchmark::kMillisecond);

// The UI thread's share of a finished run: the time reported is wall-clock time of
// addRecord; the counters add the UI thread's own CPU time (which excludes the moments
// when the system hands the CPU to the woken writer or to other programs) and the
// slowest call. With `waitEachTime` every write has finished before the next run ends
// (the normal case); without it the runs come back to back while the writer is busy.
void addRecordUiTime(benchmark::State& state, bool waitEachTime) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  qint64 cpuNanos = 0;
  qint64 slowestNanos = 0;
  for (auto _ : state) {
    clock.advanceSeconds(90);
    const PracticeRecord record =
        PracticeRecord::make(clock, PracticeMode::words, "w-1", "常用词", 60, 200, 195, 5);
    QElapsedTimer timer;
    const qint64 cpuBefore = benchsupport::threadCpuNanos();
    timer.start();
    store->addRecord(record);
    const qint64 wallNanos = timer.nsecsElapsed();
    cpuNanos += benchsupport::threadCpuNanos() - cpuBefore;
    slowestNanos = std::max(slowestNanos, wallNanos);
    state.SetIterationTime(static_cast<double>(wallNanos) / 1e9);
    if (waitEachTime)
      store->waitForPendingWrites();
  }
  store->waitForPendingWrites();
  state.counters["uiCpu_us"] = static_cast<double>(cpuNanos) / 1e3 / state.iterations();
  state.counters["slowestWall_us"] = static_cast<double>(slowestNanos) / 1e3;
  state.counters["records"] = static_cast<double>(store->records().size());
}

void BM_AddRecordUiThread100k(benchmark::State& state) {
  addRecordUiTime(state, true);
}
BENCHMARK(BM_AddRecordUiThread100k)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

void BM_AddRecordUiThreadBackToBack100k(benchmark::State& state) {
  addRecordUiTime(state, false);
}
BENCHMARK(BM_AddRecordUiThreadBackToBack100k)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// From the end of a run until "records.json" has been replaced on the disk.
void BM_AddRecordUntilWritten100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  for (auto _ : state) {
    clock.advanceSeconds(90);
    store->addRecord(
        PracticeRecord::make(clock, PracticeMode::words, "w-1", "常用词", 60, 200, 195, 5));
    store->waitForPendingWrites();
  }
}
BENCHMARK(BM_AddRecordUntilWritten100k)->Iterations(10)->Unit(benchmark::kMillisecond);

// What the home screen and the sidebar compute on every rebuild. The history is one
// unbroken run of 1,000 days, so the streak has to look at every one of them.
void BM_Statistics100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->todayCount());
    benchmark::DoNotOptimize(store->todayDuration());
    benchmark::DoNotOptimize(store->currentStreak());
    benchmark::DoNotOptimize(store->bestSpeed());
    benchmark::DoNotOptimize(store->averageAccuracy());
  }
}
BENCHMARK(BM_Statistics100k)->Unit(benchmark::kMillisecond);

// The learner's path read once from the whole history: what the first home screen or
// picker after start-up (or after clearing) pays.
void BM_LessonProgressBuild100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  for (auto _ : state) {
    const LessonProgress progress(store->records());
    benchmark::DoNotOptimize(progress.secondsOn(QDate(2026, 12, 15)));
  }
}
BENCHMARK(BM_LessonProgressBuild100k)->Unit(benchmark::kMillisecond);

// What a finished run then costs the path, and what each rebuild of home and the
// pickers reads from it: the marks of every lesson, the next lesson, today's goal.
void BM_LessonProgressPerRun100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  benchmark::DoNotOptimize(&store->lessonProgress());
  const QList<LessonPtr> lessons = Catalog::instance().lessons();
  for (auto _ : state) {
    clock.advanceMicros(1'000'000);
    store->addRecord(PracticeRecord::make(clock, PracticeMode::chinese, QStringLiteral("zh-1"),
                                          QStringLiteral("春晓"), 60, 30, 30, 0));
    const LessonProgress& progress = store->lessonProgress();
    benchmark::DoNotOptimize(progress.masteredCount(lessons));
    benchmark::DoNotOptimize(nextLessonToPractise(
        progress, [](PracticeMode mode) { return Catalog::instance().lessonsFor(mode); }));
    benchmark::DoNotOptimize(dailyGoalProgress(*store).fraction());
  }
  store->waitForPendingWrites();
}
BENCHMARK(BM_LessonProgressPerRun100k)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  history();  // written once, before any timing
  startHistory();
  return benchsupport::runBenchmarks(argc, argv);
}
