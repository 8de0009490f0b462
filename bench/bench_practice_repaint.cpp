// From a key event to the end of the repaint it causes, on the practice screen at
// 1280 × 720: a 1,000-unit Chinese lesson and a 1,000-character English article, with
// the virtual keyboard shown. The key goes through the real path (the typing area's key
// handler, the session, every view's listener) and the time includes painting what the
// key damaged into the window's backing store. Target: well under 1 ms.

#include <QApplication>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app_scope.h"
#include "controls/practice/keyboard_focus.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/bench_lessons.h"
#include "support/bench_support.h"

namespace {

void keyToRepaint(benchmark::State& state, LessonPtr lesson) {
  QTemporaryDir dir;
  AppStore store(Clock::system(), dir.path());
  store.load(Catalog::instance());
  QWidget root;
  root.resize(1280, 720);
  AppScope::install(&root, &store);
  PracticeScreen screen(lesson, [](const AppRoute&) {}, &root);
  screen.resize(root.size());
  root.show();
  QApplication::processEvents();
  QWidget* target = screen.keyboardFocus();
  target->setFocus();
  QApplication::processEvents();

  for (auto _ : state) {
    TypingSession& session = screen.session();
    if (session.finished()) {
      state.PauseTiming();
      screen.restart();
      QApplication::processEvents();
      state.ResumeTiming();
    }
    const QString key = *session.nextKey();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, key);
    QApplication::sendEvent(target, &press);
    // Paints what the key damaged (the update request of the window).
    QApplication::processEvents();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, key);
    QApplication::sendEvent(target, &release);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyToRepaintChinese(benchmark::State& state) {
  keyToRepaint(state, benchsupport::chineseLesson(1000));
}

void BM_KeyToRepaintEnglish(benchmark::State& state) {
  keyToRepaint(state, benchsupport::englishLesson(1000));
}

BENCHMARK(BM_KeyToRepaintChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToRepaintEnglish)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (!benchsupport::loadCatalog()) {
    return 1;
  }
  return benchsupport::runBenchmarks(argc, argv);
}
