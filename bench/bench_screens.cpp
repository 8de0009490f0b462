// How long the home, picker and statistics screens take from construction to their
// first frame (layout and a full paint at 1280 × 720) with 10,000 records stored: the
// pause a learner sees when the screen opens or the store changes. Budget: 16 ms.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

#include "app_scope.h"
#include "data/catalog.h"
#include "models/moment.h"
#include "models/record.h"
#include "screens/home_screen.h"
#include "screens/picker_screen.h"
#include "screens/stats_screen.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/bench_support.h"
#include "theme.h"

namespace {

constexpr int kRecordCount = 10'000;
constexpr qint64 kDayMicros = 86'400'000'000;
const qint64 kNow = localMoment(QDate(2026, 12, 15), QTime(20, 0));
constexpr std::array kModes = {PracticeMode::keyboard, PracticeMode::words,
                               PracticeMode::articles, PracticeMode::chinese,
                               PracticeMode::game};

// A store whose "records.json" holds kRecordCount runs of every mode, 40 a day.
class History {
 public:
  History() {
    Json records = Json::array();
    ManualClock clock(kNow);
    for (int i = 0; i < kRecordCount; ++i) {
      clock.setWallMicros(kNow - (i / 40) * kDayMicros - (i % 40) * 600'000'000);
      const PracticeMode mode = kModes[i % kModes.size()];
      const bool game = mode == PracticeMode::game;
      records.push_back(PracticeRecord::make(clock, mode, QStringLiteral("lesson-%1").arg(i % 30),
                                             QStringLiteral("第 %1 课").arg(i % 30), 60 + i % 50,
                                             40 + i % 80, 100, i % 7,
                                             game ? std::optional<qint64>(i % 900) : std::nullopt)
                            .toJson());
    }
    QFile file(_folder.filePath(QStringLiteral("records.json")));
    if (!file.open(QIODevice::WriteOnly))
      qFatal("cannot write the benchmark's records");
    file.write(QByteArray::fromStdString(records.dump(2)));
    file.close();
    _store = std::make_unique<AppStore>(_clock, _folder.path());
    _store->load(Catalog::instance());
    AppScope::install(&_root, _store.get());
    _root.resize(1280, 720);
  }

  QWidget& root() { return _root; }

 private:
  QTemporaryDir _folder;
  ManualClock _clock{kNow};
  std::unique_ptr<AppStore> _store;
  QWidget _root;
};

// Made in main and gone before the application: it holds widgets.
std::unique_ptr<History> gHistory;

History& history() {
  return *gHistory;
}

// Builds a screen, lays it out and paints it once, then throws it away.
void firstFrame(benchmark::State& state, const std::function<QWidget*(QWidget*)>& make) {
  QWidget& root = history().root();
  QImage frame(root.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    std::unique_ptr<QWidget> screen(make(&root));
    screen->setGeometry(root.rect());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    screen->render(&frame);
    benchmark::ClobberMemory();
  }
}

void BM_HomeScreen(benchmark::State& state) {
  firstFrame(state, [](QWidget* root) { return new HomeScreen([](const AppRoute&) {}, root); });
}
BENCHMARK(BM_HomeScreen)->Unit(benchmark::kMillisecond);

void BM_PickerScreen(benchmark::State& state) {
  firstFrame(state, [](QWidget* root) {
    return new PickerScreen(PracticeMode::words, [](const AppRoute&) {}, root);
  });
}
BENCHMARK(BM_PickerScreen)->Unit(benchmark::kMillisecond);

void BM_StatsScreen(benchmark::State& state) {
  firstFrame(state, [](QWidget* root) { return new StatsScreen(root); });
}
BENCHMARK(BM_StatsScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (!benchsupport::loadCatalog())
    return 1;
  Theme::instance().setAnimationsEnabled(false);
  Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
  gHistory = std::make_unique<History>();  // written and loaded once, before any timing
  const int code = benchsupport::runBenchmarks(argc, argv);
  gHistory.reset();
  return code;
}
