// The cost of one game frame as the player sees it: the engine's step plus the full
// paint of the stage and its board at 1280 × 720, for the falling board with 30 words
// (Chinese words with their pinyin runs, the costliest text) and for each other board;
// and a minute of falling-words frames measured one by one, to show that no frame comes
// near the 16.7 ms of a display refresh. Time is a ManualClock moved by hand.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>

#include "controls/games/falling_board.h"
#include "controls/games/game_stage.h"
#include "controls/games/mole_board.h"
#include "controls/games/speed_board.h"
#include "controls/games/tile_board.h"
#include "data/catalog.h"
#include "engine/game_engine.h"
#include "engine/mole_engine.h"
#include "engine/speed_run_engine.h"
#include "engine/tile_engine.h"
#include "services/clock.h"
#include "support/bench_support.h"
#include "theme/text_scaler.h"

namespace {

const QSize kBoardSize(1280, 720);

// `count` words of the shipped content: the Chinese ones first.
GameLevelPtr contentLevel(int count, double speedScale, double spawnScale) {
  auto level = std::make_shared<GameLevel>();
  level->id = QStringLiteral("bench");
  level->title = level->textbookTitle = QStringLiteral("bench");
  level->script = GameScript::chinese;
  for (const GameLevelPtr& source : Catalog::instance().levels()) {
    for (const GameWord& word : source->words) {
      if (level->words.size() < count && word.isChinese)
        level->words.append(word);
    }
  }
  level->speedScale = speedScale;
  level->spawnScale = spawnScale;
  return level;
}

// A stage with the game-content text scale, the board in it, painted into an image.
struct Stage {
  QWidget root;
  GameStage* stage = nullptr;
  QImage image{kBoardSize, QImage::Format_ARGB32_Premultiplied};

  explicit Stage(QWidget* board) {
    markGameContent(&root);
    root.resize(kBoardSize);
    stage = new GameStage(&root);
    stage->setBoard(board);
    stage->resize(kBoardSize);
  }
  void paint() {
    QPainter painter(&image);
    stage->render(&painter);
  }
};

template <class Engine>
void frame(ManualClock& clock, Engine& engine, Stage& stage) {
  clock.advanceMs(16);
  engine.tick();
  engine.runDueTasks();
  stage.paint();
}

void BM_FallingBoardFrame(benchmark::State& state) {
  ManualClock clock;
  GameEngine engine(contentLevel(30, 1e-7, 0.3), clock, 42u);
  Stage stage(new FallingBoard(engine));
  engine.start();
  while (!engine.queue().isEmpty()) {
    clock.advanceMs(50);
    engine.tick();
  }
  engine.type(engine.fallingWords().first().pinyin.left(1));
  for (auto _ : state) frame(clock, engine, stage);
  state.counters["words"] = static_cast<double>(engine.fallingWords().size());
  if (engine.state() != GameState::playing)
    state.SkipWithError("the run ended during the benchmark");
}
BENCHMARK(BM_FallingBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_SpeedBoardFrame(benchmark::State& state) {
  ManualClock clock;
  SpeedRunEngine engine(contentLevel(30, 1.0, 1.0), clock, 42u);
  Stage stage(new SpeedBoard(engine));
  engine.start();
  engine.type(engine.current()->pinyin.left(2));
  for (auto _ : state) {
    frame(clock, engine, stage);
    if (engine.state() != GameState::playing)
      engine.start();
  }
}
BENCHMARK(BM_SpeedBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_MoleBoardFrame(benchmark::State& state) {
  ManualClock clock;
  MoleEngine engine(contentLevel(30, 1.0, 0.3), clock, 42u);
  Stage stage(new MoleBoard(engine));
  engine.start();
  while (engine.moles().size() < 3) frame(clock, engine, stage);
  for (auto _ : state) {
    frame(clock, engine, stage);
    if (engine.state() != GameState::playing)
      engine.start();
  }
}
BENCHMARK(BM_MoleBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_TileBoardFrame(benchmark::State& state) {
  ManualClock clock;
  TileEngine engine(contentLevel(30, 1.0, 1.0), clock, 42u);
  Stage stage(new TileBoard(engine));
  engine.start();
  engine.type(engine.tiles().first().word.pinyin.left(1));
  for (auto _ : state) {
    frame(clock, engine, stage);
    if (engine.state() != GameState::playing)
      engine.start();
  }
  state.counters["tiles"] = static_cast<double>(engine.tiles().size());
}
BENCHMARK(BM_TileBoardFrame)->Unit(benchmark::kMicrosecond);

// A minute of frames of a busy falling run (words keep coming and falling, some are
// shot down), each frame timed on its own: "max_ms" is the slowest frame by the wall
// clock, "max_cpu_ms" by the processor time it took (the figure that does not depend
// on what else the machine is doing).
void BM_FallingMinuteWorstFrame(benchmark::State& state) {
  double worst = 0;
  double worstCpu = 0;
  int worstCpuFrame = 0;
  double worstCpuLater = 0;
  double total = 0;
  int frames = 0;
  for (auto _ : state) {
    ManualClock clock;
    GameEngine engine(contentLevel(400, 0.35, 0.25), clock, 7u);
    Stage stage(new FallingBoard(engine));
    engine.start();
    for (int i = 0; i < 60'000 / 16 && engine.state() == GameState::playing; ++i) {
      const auto begin = std::chrono::steady_clock::now();
      const std::clock_t cpuBegin = std::clock();
      frame(clock, engine, stage);
      if (i % 40 == 0 && !engine.fallingWords().isEmpty()) {
        const QString pinyin = engine.fallingWords().first().pinyin;
        for (const QChar c : pinyin) engine.type(QString(c));
      }
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
              .count();
      worst = std::max(worst, ms);
      const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBegin) / CLOCKS_PER_SEC;
      if (i > 0)
        worstCpuLater = std::max(worstCpuLater, cpuMs);
      if (cpuMs > worstCpu) {
        worstCpu = cpuMs;
        worstCpuFrame = i;
      }
      total += ms;
      ++frames;
    }
  }
  state.counters["frames"] = frames;
  state.counters["max_ms"] = worst;
  state.counters["max_cpu_ms"] = worstCpu;
  // 0 is the first frame, which also loads the fonts and fills the glyph caches.
  state.counters["max_cpu_frame"] = worstCpuFrame;
  state.counters["max_cpu_ms_after_first"] = worstCpuLater;
  state.counters["mean_ms"] = frames > 0 ? total / frames : 0;
}
BENCHMARK(BM_FallingMinuteWorstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  return benchsupport::runBenchmarks(argc, argv);
}
