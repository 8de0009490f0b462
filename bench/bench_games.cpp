// The cost of the games' per-frame work: one frame of the 16 ms driver, and one typed
// letter, with a full board. Time is a ManualClock moved by hand, so every iteration is
// a real frame of 16 ms of game time.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <memory>

#include "engine/game_engine.h"
#include "services/clock.h"
#include "support/bench_support.h"

namespace {

GameLevelPtr wordsLevel(int count, double speedScale, double spawnScale) {
  auto level = std::make_shared<GameLevel>();
  level->id = QStringLiteral("bench");
  level->title = level->textbookTitle = QStringLiteral("bench");
  for (int i = 0; i < count; ++i) {
    QString word;
    word += QChar(u'a' + i % 26);
    word += QChar(u'a' + (i / 26) % 26);
    word += QStringLiteral("ng");
    level->words.append(GameWord{word, word, word, false});
  }
  level->speedScale = speedScale;
  level->spawnScale = spawnScale;
  return level;
}

// A falling run with `count` words on the board and none left to come. The words
// barely move, so the board stays full for any number of frames.
void fillBoard(ManualClock& clock, GameEngine& engine) {
  engine.start();
  while (!engine.queue().isEmpty()) {
    clock.advanceMs(50);
    engine.tick();
  }
}

void BM_FallingFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  ManualClock clock;
  GameEngine engine(wordsLevel(count, 1e-7, 0.3), clock, 42u);
  fillBoard(clock, engine);
  for (auto _ : state) {
    clock.advanceMs(16);
    engine.tick();
  }
  state.counters["words"] = static_cast<double>(engine.fallingWords().size());
  if (engine.state() != GameState::playing)
    state.SkipWithError("the run ended during the benchmark");
}
BENCHMARK(BM_FallingFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_FallingKeys(benchmark::State& state) {
  ManualClock clock;
  GameEngine engine(wordsLevel(30, 1e-7, 0.3), clock, 42u);
  fillBoard(clock, engine);
  const QString first = QStringLiteral("a");
  const QString wrong = QStringLiteral("z");
  for (auto _ : state) {
    engine.type(first);
    engine.type(wrong);  // "az" fits no word: a pass over the board, then an error
    engine.backspace();
    clock.advanceMs(16);
    engine.runDueTasks();  // the flash resets, as the event loop would run them
  }
  state.counters["words"] = static_cast<double>(engine.fallingWords().size());
}
BENCHMARK(BM_FallingKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // the engines' timers need an event dispatcher
  return benchsupport::runBenchmarks(argc, argv);
}
