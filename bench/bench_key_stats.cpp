// Per-key statistics: what counting adds to a keystroke (the budget is under 1 µs), and
// what a finished run's key statistics cost the UI thread in a store that holds 100,000
// records and the key statistics of 100,000 runs (the budget for the whole run update,
// record included, is under 1 ms; encoding and writing happen on the writer thread).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

#include "data/catalog.h"
#include "engine/key_tally.h"
#include "engine/typing_session.h"
#include "models/moment.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/key_stats.h"
#include "support/bench_lessons.h"
#include "support/bench_support.h"
#include "support/process_usage.h"

namespace {

constexpr int kRuns = 100'000;
constexpr qint64 kDayMicros = 86'400'000'000;
const qint64 kNow = localMoment(QDate(2026, 12, 15), QTime(20, 0));
const QString kTyped = QStringLiteral(
    "the quick brown fox jumps over the lazy dog; Pack my box with five dozen liquor jugs! ");

// A run of an English lesson: `length` keystrokes over kTyped, every 20th a miss.
KeyTally sampleRun(QRandomGenerator& random, int length = 300) {
  KeyTally run;
  qint64 at = 0;
  for (int i = 0; i < length; ++i) {
    const char16_t key = KeyTally::fold(kTyped[random.bounded(kTyped.size())].unicode());
    if (random.bounded(20) == 0) {
      run.miss(key, KeyTally::fold(kTyped[random.bounded(kTyped.size())].unicode()));
    }
    run.hit(key, at += 150 + random.bounded(250));
  }
  return run;
}

// A data folder with kRuns records and the key statistics of kRuns runs.
class History {
 public:
  History() {
    QRandomGenerator random(19);
    KeyStats stats;
    Json records = Json::array();
    ManualClock clock(kNow);
    for (int i = 0; i < kRuns; ++i) {
      stats.add(sampleRun(random, 40 + random.bounded(80)));
      clock.setWallMicros(kNow - (i / 100) * kDayMicros - (i % 100) * 60'000'000);
      records.push_back(PracticeRecord::make(clock, PracticeMode::words,
                                             QStringLiteral("words-top-%1").arg(i % 6 + 1),
                                             QStringLiteral("高频词"), 95.5, 120, 118, 2)
                            .toJson());
    }
    write(QStringLiteral("records.json"), records.dump(2));
    write(QStringLiteral("key_stats.json"), stats.toJson().dump(2));
  }

  std::unique_ptr<AppStore> open(Clock& clock) const {
    auto store = std::make_unique<AppStore>(clock, _folder.path());
    store->load(Catalog::instance());
    return store;
  }

 private:
  void write(const QString& name, const std::string& text) {
    QFile file(_folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
      qFatal("cannot write the benchmark's history");
    file.write(QByteArray::fromStdString(text));
  }

  QTemporaryDir _folder;
};

const History& history() {
  static const History instance;
  return instance;
}

// One keystroke counted: a hit, and for every 20th a miss before it.
void BM_CountKeystroke(benchmark::State& state) {
  KeyTally tally;
  qint64 at = 0;
  qsizetype i = 0;
  for (auto _ : state) {
    const char16_t key = KeyTally::fold(kTyped[i].unicode());
    if (i % 20 == 0) {
      tally.miss(key, u'x');
    }
    tally.hit(key, at += 180);
    if (++i == kTyped.size()) {
      i = 0;
    }
  }
  benchmark::DoNotOptimize(tally.keys().size());
}
BENCHMARK(BM_CountKeystroke)->Unit(benchmark::kNanosecond);

// A whole keystroke of the session, counting included, through a 1,000-unit lesson
// (restarted when done), for scale.
void BM_SessionKeystroke(benchmark::State& state) {
  ManualClock clock;
  const LessonPtr lesson = benchsupport::englishLesson(1000);
  TypingSession session(lesson, clock);
  for (auto _ : state) {
    const PracticeUnit* unit = session.currentUnit();
    if (unit == nullptr) {
      state.PauseTiming();
      session.restart();
      state.ResumeTiming();
      continue;
    }
    clock.advanceMs(180);
    session.input(*unit->req());
  }
}
BENCHMARK(BM_SessionKeystroke)->Unit(benchmark::kNanosecond);

// The UI thread's share of a finished run with its keys: record and key statistics
// updated, both snapshots queued. Wall-clock time per run; the counters add the UI
// thread's own CPU time and the slowest run.
void BM_RunUpdateUiThread100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  QRandomGenerator random(7);
  qint64 cpuNanos = 0;
  qint64 slowestNanos = 0;
  for (auto _ : state) {
    clock.advanceSeconds(90);
    const KeyTally run = sampleRun(random);
    const PracticeRecord record =
        PracticeRecord::make(clock, PracticeMode::words, "words-top-1", "高频词", 60, 300, 285, 15);
    QElapsedTimer timer;
    const qint64 cpuBefore = benchsupport::threadCpuNanos();
    timer.start();
    store->addRecord(record, run);
    const qint64 wallNanos = timer.nsecsElapsed();
    cpuNanos += benchsupport::threadCpuNanos() - cpuBefore;
    slowestNanos = std::max(slowestNanos, wallNanos);
    state.SetIterationTime(static_cast<double>(wallNanos) / 1e9);
    store->waitForPendingWrites();
  }
  state.counters["uiCpu_us"] = static_cast<double>(cpuNanos) / 1e3 / state.iterations();
  state.counters["slowestWall_us"] = static_cast<double>(slowestNanos) / 1e3;
  state.counters["runs"] = static_cast<double>(store->keyStats().runs());
  state.counters["keys"] = static_cast<double>(store->keyStats().keys().size());
}
BENCHMARK(BM_RunUpdateUiThread100k)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// The key statistics alone: one run added to those of 100,000 runs (a fresh copy each
// time, as after a snapshot went to the writer).
void BM_AddRunToKeyStats100k(benchmark::State& state) {
  ManualClock clock(kNow);
  auto store = history().open(clock);
  QRandomGenerator random(11);
  const KeyTally run = sampleRun(random);
  for (auto _ : state) {
    KeyStats stats = store->keyStats();
    stats.add(run);
    benchmark::DoNotOptimize(stats.runs());
  }
}
BENCHMARK(BM_AddRunToKeyStats100k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  history();  // written once, before any timing
  return benchsupport::runBenchmarks(argc, argv);
}
