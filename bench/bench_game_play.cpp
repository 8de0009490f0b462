// What each game costs while it plays untouched: the real game screen in a shown
// 1280 × 720 window under the offscreen platform, on the real clock and the real event
// loop (the engine's frame driver, the incremental repaints of the board and the header),
// for five seconds of play. "cpu_ms_per_s" is the process's CPU time (every thread) per
// second of play, "cpu_share_pct" the same as a share of one core. Budget: 5 %.
// "changes_per_s" counts the engine's notifications (its frame driver's firings and
// more) and "board_paints_per_s" the board's paint events: a board that does not move
// should not be woken 60 times a second.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "data/catalog.h"
#include "engine/game_base.h"
#include "models/game_kind.h"
#include "controls/games/game_stage.h"
#include "screens/game_screen.h"
#include "support/app_window.h"
#include "support/bench_support.h"
#include "support/process_usage.h"
#include "theme.h"

namespace {

constexpr int kPlayMs = 5'000;

// Counts the paint events of the widget it watches.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return QObject::eventFilter(watched, event);
  }
};

void playUntouched(benchmark::State& state, GameKind kind) {
  benchsupport::AppWindow app;
  QWidget& window = app.window;
  double share = 0;
  double perSecond = 0;
  double changesPerSecond = 0;
  double paintsPerSecond = 0;
  bool played = true;
  for (auto _ : state) {
    auto* screen = new GameScreen([](const AppRoute&) {}, kind, &window);
    screen->setGeometry(window.rect());
    window.show();
    // The first frames load fonts and fill caches; what counts is the steady play.
    screen->start();
    benchsupport::runEventLoopFor(500);
    int changes = 0;
    const QMetaObject::Connection counting = QObject::connect(
        &screen->engine(), &GameEngineBase::changed, [&changes] { ++changes; });
    PaintCounter counter;
    screen->stage()->board()->installEventFilter(&counter);
    const qint64 cpuBegin = benchsupport::processCpuMicros();
    QElapsedTimer wall;
    wall.start();
    benchsupport::runEventLoopFor(kPlayMs);
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double cpuMs = static_cast<double>(benchsupport::processCpuMicros() - cpuBegin) / 1000.0;
    QObject::disconnect(counting);
    screen->stage()->board()->removeEventFilter(&counter);
    changesPerSecond = changes / seconds;
    paintsPerSecond = counter.paints / seconds;
    played = played && screen->engine().state() == GameState::playing;
    perSecond = cpuMs / seconds;
    share = perSecond / 10.0;
    delete screen;
    window.hide();
  }
  state.counters["cpu_ms_per_s"] = perSecond;
  state.counters["cpu_share_pct"] = share;
  state.counters["changes_per_s"] = changesPerSecond;
  state.counters["board_paints_per_s"] = paintsPerSecond;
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
