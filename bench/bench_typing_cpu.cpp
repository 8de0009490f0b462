// What typing costs as a learner types: the real practice screen in a shown 1280 × 720
// window under the offscreen platform, the virtual keyboard shown, one correct key every
// 100 ms (10 keys a second) for five seconds, on the real clock and the real event loop —
// so every animation that follows a key (the keyboard's fade, the progress bar, the
// scroll to a new line) runs as it would on screen. "cpu_ms_per_s" is the process's CPU
// time (every thread) per second of typing, "cpu_share_pct" the same as a share of one
// core. The lessons are the catalog's first keyboard lesson, first English article and
// first Chinese lesson. QT_QPA_PLATFORM=xcb (with a DISPLAY, e.g. Xvfb) measures the same
// with the X server's backing store, where flushing each frame costs more.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "controls/practice/keyboard_focus.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "screens/practice_screen.h"
#include "support/app_window.h"
#include "support/bench_support.h"
#include "support/process_usage.h"
#include "theme.h"

namespace {

constexpr int kTypingMs = 5'000;
constexpr int kKeyEveryMs = 100;

void BM_TypingCpu(benchmark::State& state, PracticeMode mode) {
  const QList<LessonPtr> lessons = Catalog::instance().lessonsFor(mode);
  if (lessons.isEmpty()) {
    state.SkipWithError("no lesson in the catalog");
    return;
  }
  benchsupport::AppWindow app;
  QWidget& window = app.window;
  double perSecond = 0;
  int keys = 0;
  for (auto _ : state) {
    auto* screen = new PracticeScreen(lessons.front(), [](const AppRoute&) {}, &window);
    screen->setGeometry(window.rect());
    window.show();
    QWidget* target = screen->keyboardFocus();
    target->setFocus();
    benchsupport::runEventLoopFor(300);
    QTimer typist;
    typist.setInterval(kKeyEveryMs);
    QObject::connect(&typist, &QTimer::timeout, screen, [screen, target, &keys] {
      TypingSession& session = screen->session();
      if (session.finished()) {
        screen->restart();
      }
      const std::optional<QString> next = session.nextKey();
      if (!next) {
        return;
      }
      QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, *next);
      QApplication::sendEvent(target, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, *next);
      QApplication::sendEvent(target, &release);
      ++keys;
    });
    const qint64 cpuBegin = benchsupport::processCpuMicros();
    QElapsedTimer wall;
    wall.start();
    typist.start();
    benchsupport::runEventLoopFor(kTypingMs);
    typist.stop();
    const double seconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    perSecond = static_cast<double>(benchsupport::processCpuMicros() - cpuBegin) / 1000.0 / seconds;
    delete screen;
    window.hide();
  }
  state.counters["cpu_ms_per_s"] = perSecond;
  state.counters["cpu_share_pct"] = perSecond / 10.0;
  state.counters["keys"] = keys;
}

BENCHMARK_CAPTURE(BM_TypingCpu, keyboard_lesson, PracticeMode::keyboard)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TypingCpu, english_article, PracticeMode::articles)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_TypingCpu, chinese_lesson, PracticeMode::chinese)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
  return benchsupport::runBenchmarks(argc, argv);
}
