// Start-up cost of the content catalog: loading it as the program does (from the
// content image the build made), decoding the JSON files themselves, the heap the
// decoded catalog holds, and turning a long article into a lesson.
#include <QCoreApplication>
#include <QFile>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "data/catalog.h"
#include "services/asset_paths.h"
#include "support/bench_support.h"
#include "support/process_usage.h"

namespace {

void BM_CatalogLoad(benchmark::State& state) {
  const QStringList roots = AssetPaths::roots();
  for (auto _ : state) {
    CatalogPtr catalog = Catalog::load(roots);
    benchmark::DoNotOptimize(catalog);
  }
  const Catalog& catalog = Catalog::instance();
  state.counters["lessons"] = static_cast<double>(catalog.lessons().size());
  state.counters["poems"] = static_cast<double>(catalog.poems().size());
  state.counters["pinyin"] = static_cast<double>(catalog.pinyinCharacters().size());
  state.counters["from_image"] = catalog.readFromImage() ? 1 : 0;
}
BENCHMARK(BM_CatalogLoad)->Unit(benchmark::kMillisecond);

QByteArray assetBytes(const char* name) {
  QFile file(AssetPaths::find(QStringLiteral("data/") + QLatin1String(name)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Blocks large enough to be mapped on their own count as well as those of the arena.
std::size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The heap the program's first catalog load kept and the CPU time it took, measured in
// main(): unlike the later decodes it sets up what lasts for the whole process and
// touches fresh pages, as start-up does.
double firstLoadHeldMB = 0;
double firstLoadCpuMs = 0;

// Decoding the JSON files themselves, as a start without a matching image does, and
// what the decoded catalog keeps on the heap once its files and the parser's scratch
// are gone: the resident cost of the content for the life of the program.
void BM_CatalogHeap(benchmark::State& state) {
  const QByteArray catalogBytes = assetBytes(Catalog::kCatalogFile);
  const QByteArray pinyinBytes = assetBytes(Catalog::kPinyinFile);
  const QByteArray gameBytes = assetBytes(Catalog::kGameTextbooksFile);
  double heldMB = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    CatalogPtr catalog = Catalog::decode(catalogBytes, pinyinBytes, gameBytes);
    heldMB = static_cast<double>(heapInUse() - before) / (1024 * 1024);
    benchmark::DoNotOptimize(catalog);
  }
  state.counters["held_MB"] = heldMB;
  state.counters["first_load_held_MB"] = firstLoadHeldMB;
  state.counters["first_load_cpu_ms"] = firstLoadCpuMs;
}
BENCHMARK(BM_CatalogHeap)->Unit(benchmark::kMillisecond);

void BM_LessonFromArticle(benchmark::State& state) {
  const Catalog& catalog = *Catalog::load(AssetPaths::roots());
  QString text;
  const QList<char32_t> characters = catalog.pinyinCharacters();
  for (int i = 0; i < 3000; ++i) {
    text += QString::fromUcs4(&characters[i % characters.size()], 1);
    if (i % 40 == 39)
      text += QStringLiteral("。\n");
  }
  const CustomArticle article{QStringLiteral("1"), QStringLiteral("长文"), text, 0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(catalog.lessonFromArticle(article));
}
BENCHMARK(BM_LessonFromArticle)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const std::size_t before = heapInUse();
  const qint64 started = benchsupport::threadCpuNanos();
  if (!benchsupport::loadCatalog())
    return 1;
  firstLoadCpuMs = static_cast<double>(benchsupport::threadCpuNanos() - started) / 1e6;
  firstLoadHeldMB = static_cast<double>(heapInUse() - before) / (1024 * 1024);
  return benchsupport::runBenchmarks(argc, argv);
}
