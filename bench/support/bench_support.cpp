/*
 * Wraps catalog loading, the benchmark library's run sequence and a timed event loop for benchmark
 * programs.
 */
#include "support/bench_support.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "data/catalog.h"

namespace benchsupport {

bool loadCatalog() {
  try {
    Catalog::load();
  } catch (const CatalogError& error) {
    qCritical().noquote() << error.what();
    return false;
  }
  return true;
}

int runBenchmarks(int& argc, char** argv) {
  // Initialize removes the flags it knows from argc and argv, so whatever remains is reported as
  // unrecognized.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

void runEventLoopFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace benchsupport
