// The victim of the store crash test: opens an AppStore on the data folder it is given
// and plays the crash script as fast as the store takes it, until it is killed.
//
//   store_crash_writer <data folder> <round>
//
// Prints "ready" once the store has loaded, and "durable <step>" each time the write
// queue has drained after <step>, so the test knows what must have reached the disk.

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

#include "crash_script.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (argc != 3) {
    std::fprintf(stderr, "usage: store_crash_writer <data folder> <round>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int round = QString::fromLatin1(argv[2]).toInt();

  ManualClock clock;
  AppStore store(clock, folder);
  store.load(testsupport::smallGameCatalog());
  std::printf("ready\n");
  std::fflush(stdout);

  // Bounded only as a safety net: the test kills the writer long before.
  for (int step = 1; step <= 1'000'000; ++step) {
    crashscript::runStep(store, round, step);
    if (step % crashscript::kWaitEvery == 0) {
      store.waitForPendingWrites();
      std::printf("durable %d\n", step);
      std::fflush(stdout);
    }
  }
  return 0;
}
