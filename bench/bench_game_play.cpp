// What each game costs while it plays untouched: the real game screen in a shown
// 1280 × 720 window under the offscreen platform, on the real clock and the real event
// loop (the engine's frame driver, the incremental repaints of the board and the header),
// for five seconds of play. "cpu_ms_per_s" is the process's CPU time (every thread) per
// second of play, "cpu_share_pct" the same as a share of one core. Budget: 5 %.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "app_scope.h"
#include "data/catalog.h"
#include "engine/game_base.h"
#include "models/game_kind.h"
#include "screens/game_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/bench_support.h"
#include "theme.h"

namespace {

constexpr int kPlayMs = 5'000;

qint64 processCpuMicros() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micros = [](const timeval& t) { return qint64{t.tv_sec} * 1'000'000 + t.tv_usec; };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

void runEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void playUntouched(benchmark::State& state, GameKind kind) {
  QTemporaryDir folder;
  ManualClock storeClock;
  AppStore store(storeClock, folder.path());
  store.load(Catalog::instance());
  QWidget window;
  AppScope::install(&window, &store);
  window.resize(1280, 720);
  double share = 0;
  double perSecond = 0;
  bool played = true;
  for (auto _ : state) {
    auto* screen = new GameScreen([](const AppRoute&) {}, kind, &window);
    screen->setGeometry(window.rect());
    window.show();
    // The first frames load fonts and fill caches; what counts is the steady play.
    screen->start();
    runEventLoopFor(500);
    const qint64 cpuBegin = processCpuMicros();
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(kPlayMs);
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpuMs = static_cast<double>(processCpuMicros() - cpuBegin) / 1000.0;
    played = played && screen->engine().state() == GameState::playing;
    perSecond = cpuMs / seconds;
    share = perSecond / 10.0;
    delete screen;
    window.hide();
  }
  state.counters["cpu_ms_per_s"] = perSecond;
  state.counters["cpu_share_pct"] = share;
  state.counters["still_playing"] = played ? 1 : 0;
}

void BM_FallingPlayCpu(benchmark::State& state) {
  playUntouched(state, GameKind::falling);
}
BENCHMARK(BM_FallingPlayCpu)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SpeedPlayCpu(benchmark::State& state) {
  playUntouched(state, GameKind::speed);
}
BENCHMARK(BM_SpeedPlayCpu)->Iterations(1)->Unit(benchmark::kSecond);

void BM_MolePlayCpu(benchmark::State& state) {
  playUntouched(state, GameKind::mole);
}
BENCHMARK(BM_MolePlayCpu)->Iterations(1)->Unit(benchmark::kSecond);

void BM_TilesPlayCpu(benchmark::State& state) {
  playUntouched(state, GameKind::tiles);
}
BENCHMARK(BM_TilesPlayCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
  return benchsupport::runBenchmarks(argc, argv);
}
