// The cost of one keystroke in practice: TypingSession::input on a 1,000-unit lesson,
// for English letters, Chinese pinyin letters and wrong keys (which arm the flash
// timer), and once more with a listener that reads back what the text view and the
// virtual keyboard read after every change. A keystroke must stay within a few
// microseconds so that typing never waits for the engine.

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "engine/typing_session.h"
#include "services/clock.h"
#include "support/bench_lessons.h"
#include "support/bench_support.h"

namespace {

// Feeds the key the session asks for, restarting when the lesson is done (once per
// thousand-odd keys, so the restart hardly weighs).
void typeCorrectly(benchmark::State& state, TypingSession& session) {
  for (auto _ : state) {
    if (session.finished()) {
      session.restart();
    }
    benchmark::DoNotOptimize(session.input(*session.nextKey()));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_InputEnglish(benchmark::State& state) {
  TypingSession session(benchsupport::englishLesson(), Clock::system());
  typeCorrectly(state, session);
}

void BM_InputChinese(benchmark::State& state) {
  TypingSession session(benchsupport::chineseLesson(), Clock::system());
  typeCorrectly(state, session);
}

void BM_InputWrongKey(benchmark::State& state) {
  TypingSession session(benchsupport::englishLesson(), Clock::system());
  session.input(QStringLiteral("a"));
  const QString wrong = QStringLiteral("#");
  int pending = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(session.input(wrong));
    // Each wrong key arms its own 300 ms timer; at a human pace only a few are ever
    // waiting, so drop them now and then rather than let thousands pile up.
    if (++pending == 64) {
      state.PauseTiming();
      qDeleteAll(session.findChildren<QTimer*>());
      pending = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// What the practice screen does per keystroke: input, then the views read the state.
void BM_InputWithViewReads(benchmark::State& state) {
  TypingSession session(benchsupport::chineseLesson(), Clock::system());
  QObject view;
  double sink = 0;
  QObject::connect(&session, &TypingSession::changed, &view, [&] {
    sink += session.progress() + session.speed() + session.elapsed() + session.currentLineID();
    sink += session.needsShift() ? 1 : 0;
    sink += session.nextKey().value_or(QString()).size() + session.pinyinBuffer().size();
  });
  typeCorrectly(state, session);
  benchmark::DoNotOptimize(sink);
}

BENCHMARK(BM_InputEnglish);
BENCHMARK(BM_InputChinese);
BENCHMARK(BM_InputWrongKey);
BENCHMARK(BM_InputWithViewReads);

}  // namespace

int main(int argc, char** argv) {
  // The flash timer needs an event dispatcher on this thread.
  QCoreApplication app(argc, argv);
  return benchsupport::runBenchmarks(argc, argv);
}
