// From a key event to the end of the repaint it causes, on the practice screen at
// 1280 × 720: a 1,000-unit Chinese lesson and a 1,000-character English article, with
// the virtual keyboard shown. The key goes through the real path (the typing area's key
// handler, the session, every view's listener) and the time includes painting what the
// key damaged into the window's backing store. Target: well under 1 ms.
//
// The keys come as fast as the loop runs, so the text's scroll to a new line is almost
// always under way; the "Settled" figures let every animation end between keys, as at a
// learner's pace, and "ScrollFrame" times one frame of that scroll.

#include <QAbstractAnimation>
#include <QApplication>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

#include "app_scope.h"
#include "controls/practice/keyboard_focus.h"
#include "controls/practice/typing_text_view.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "screens/practice_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/bench_lessons.h"
#include "support/bench_support.h"

namespace {

// A practice screen at 1280 × 720 with the typing area focused.
struct PracticeFixture {
  explicit PracticeFixture(LessonPtr lesson) : store(Clock::system(), dir.path()) {
    store.load(Catalog::instance());
    root.resize(1280, 720);
    AppScope::install(&root, &store);
    practice = std::make_unique<PracticeScreen>(lesson, [](const AppRoute&) {}, &root);
    PracticeScreen& screen = *practice;
    screen.resize(root.size());
    root.show();
    QApplication::processEvents();
    screen.keyboardFocus()->setFocus();
    QApplication::processEvents();
  }

  // One key through the typing area, painted.
  void type() {
    QWidget* target = practice->keyboardFocus();
    const QString key = *practice->session().nextKey();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, key);
    QApplication::sendEvent(target, &press);
    // Paints what the key damaged (the update request of the window).
    QApplication::processEvents();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, key);
    QApplication::sendEvent(target, &release);
  }

  // Runs every animation of the screen to its end and paints the resting frame.
  void settle() {
    for (QAbstractAnimation* animation : practice->findChildren<QAbstractAnimation*>()) {
      if (animation->state() == QAbstractAnimation::Running) {
        animation->setCurrentTime(animation->totalDuration());
      }
    }
    QApplication::processEvents();
  }

  // Starts the lesson again once it is done, outside the timing.
  void restartWhenFinished(benchmark::State& state) {
    if (practice->session().finished()) {
      state.PauseTiming();
      restartWhenFinished();
      state.ResumeTiming();
    }
  }
  void restartWhenFinished() {
    if (practice->session().finished()) {
      practice->restart();
      settle();
    }
  }

  QTemporaryDir dir;
  AppStore store;
  QWidget root;
  std::unique_ptr<PracticeScreen> practice;
};

void keyToRepaint(benchmark::State& state, LessonPtr lesson, bool settled) {
  PracticeFixture fixture(lesson);
  for (auto _ : state) {
    fixture.restartWhenFinished(state);
    fixture.type();
    if (settled) {
      state.PauseTiming();
      fixture.settle();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// One 16 ms step of the text's scroll to the next line, painted.
void scrollFrame(benchmark::State& state, LessonPtr lesson) {
  PracticeFixture fixture(lesson);
  auto* text = fixture.practice->findChild<TypingTextView*>();
  auto* scroll = text != nullptr ? text->findChild<QAbstractAnimation*>() : nullptr;
  if (scroll == nullptr) {
    state.SkipWithError("no scrolling text");
    return;
  }
  for (auto _ : state) {
    if (!text->isScrolling()) {
      state.PauseTiming();
      fixture.settle();
      // Lines are typed until one starts the scroll (a line off the panel's middle may not).
      while (!text->isScrolling()) {
        fixture.restartWhenFinished();
        fixture.type();
      }
      state.ResumeTiming();
    }
    scroll->setCurrentTime(std::min(scroll->currentTime() + 16, scroll->totalDuration()));
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyToRepaintChinese(benchmark::State& state) {
  keyToRepaint(state, benchsupport::chineseLesson(1000), false);
}

void BM_KeyToRepaintEnglish(benchmark::State& state) {
  keyToRepaint(state, benchsupport::englishLesson(1000), false);
}

void BM_KeyToRepaintChineseSettled(benchmark::State& state) {
  keyToRepaint(state, benchsupport::chineseLesson(1000), true);
}

void BM_KeyToRepaintEnglishSettled(benchmark::State& state) {
  keyToRepaint(state, benchsupport::englishLesson(1000), true);
}

void BM_ScrollFrameChinese(benchmark::State& state) {
  scrollFrame(state, benchsupport::chineseLesson(1000));
}

void BM_ScrollFrameEnglish(benchmark::State& state) {
  scrollFrame(state, benchsupport::englishLesson(1000));
}

BENCHMARK(BM_KeyToRepaintChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToRepaintEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToRepaintChineseSettled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyToRepaintEnglishSettled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollFrameChinese)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollFrameEnglish)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (!benchsupport::loadCatalog()) {
    return 1;
  }
  return benchsupport::runBenchmarks(argc, argv);
}
