// The poem library as the learner types: from one keystroke in the search field to the
// repainted window, over all poems of the shipped catalog (budget: one 60 Hz frame,
// 16 ms). The cards are built once when the poems tab opens (measured apart); a
// keystroke only shows and hides cards, lays out the grid and repaints.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include "app_scope.h"
#include "controls/library/dynasty_chip.h"
#include "controls/library/library_search_field.h"
#include "data/catalog.h"
#include "screens/chinese_library_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/bench_support.h"
#include "theme.h"

namespace {

// A window with the library, on the poems tab, in a store of its own.
struct LibraryWindow {
  QTemporaryDir data;
  ManualClock clock;
  AppStore store{clock, data.path()};
  QWidget root;
  ChineseLibraryScreen* screen = nullptr;

  explicit LibraryWindow(QSize size) {
    store.load(Catalog::instance());
    AppScope::install(&root, &store);
    root.resize(size);
    screen = new ChineseLibraryScreen([](const AppRoute&) {}, &root);
    screen->resize(size);
    root.show();
    screen->setTab(ChineseTab::poems);
    settle();
  }

  // Lays out and paints what the last input changed, as the next frame would.
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    root.repaint();
  }

  void key(int key, const QString& text) {
    QLineEdit* edit = screen->searchField()->lineEdit();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
    settle();
  }
};

// One keystroke each iteration, alternating between typing a character that many
// poems contain ("月": the list shrinks to those) and erasing it (all poems again).
void BM_SearchKeystrokeToFrame(benchmark::State& state) {
  LibraryWindow window(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  bool typed = false;
  for (auto _ : state) {
    if (typed) {
      window.key(Qt::Key_Backspace, QString());
    } else {
      window.key(0, QStringLiteral("月"));
    }
    typed = !typed;
  }
  state.counters["poems"] = static_cast<double>(Catalog::instance().poems().size());
}
BENCHMARK(BM_SearchKeystrokeToFrame)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

// Narrowing step by step as a learner types a whole line fragment, then clearing it.
void BM_TypeFragmentThenClear(benchmark::State& state) {
  LibraryWindow window(QSize(1280, 800));
  const QString fragment = QStringLiteral("床前明月光");
  for (auto _ : state) {
    for (const QChar c : fragment) {
      window.key(0, QString(c));
    }
    for (qsizetype i = 0; i < fragment.size(); ++i) {
      window.key(Qt::Key_Backspace, QString());
    }
  }
  state.counters["keystrokes"] = static_cast<double>(2 * fragment.size());
}
BENCHMARK(BM_TypeFragmentThenClear)->Unit(benchmark::kMillisecond);

// Pinyin queries, typed letter by letter and erased again: the full toneless pinyin of a
// title with and without spaces, a title's initials and an author's pinyin. Each letter
// is one keystroke to the repainted window; the figure is per keystroke.
void BM_PinyinQueryPerKeystroke(benchmark::State& state) {
  static const QString queries[] = {QStringLiteral("jingyesi"), QStringLiteral("jing ye si"),
                                    QStringLiteral("jys"), QStringLiteral("libai")};
  const QString& query = queries[state.range(0)];
  LibraryWindow window(QSize(1280, 800));
  qint64 keystrokes = 0;
  for (auto _ : state) {
    for (const QChar c : query) {
      window.key(0, QString(c));
    }
    for (qsizetype i = 0; i < query.size(); ++i) {
      window.key(Qt::Key_Backspace, QString());
    }
    keystrokes += 2 * query.size();
  }
  state.SetLabel(query.toStdString());
  state.counters["perKeystroke"] = benchmark::Counter(
      static_cast<double>(keystrokes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PinyinQueryPerKeystroke)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// A dynasty chip: from the click to the repainted window.
void BM_DynastyChipToFrame(benchmark::State& state) {
  LibraryWindow window(QSize(1280, 800));
  const QList<DynastyChip*>& chips = window.screen->dynastyChips();
  int next = 1;
  for (auto _ : state) {
    chips[next % chips.size()]->click();
    window.settle();
    ++next;
  }
}
BENCHMARK(BM_DynastyChipToFrame)->Unit(benchmark::kMillisecond);

// Opening the poems tab the first time: every card built and the first frame painted.
void BM_OpenPoemsTab(benchmark::State& state) {
  for (auto _ : state) {
    LibraryWindow window(QSize(1280, 800));
    benchmark::DoNotOptimize(window.screen);
  }
}
BENCHMARK(BM_OpenPoemsTab)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  Theme::instance().setAnimationsEnabled(false);
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
  if (!benchsupport::loadCatalog()) {
    return 1;
  }
  return benchsupport::runBenchmarks(argc, argv);
}
