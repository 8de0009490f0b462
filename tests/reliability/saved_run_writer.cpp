// The victim of the saved-run kill test: opens an AppStore on the data folder it is
// given and finishes runs one after another as the practice screen does, printing
// "saved <id>" as soon as the store reports a run on the disk, and starting the next
// run at once, until it is killed.
//
//   saved_run_writer <data folder>

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  if (argc != 2) {
    std::fprintf(stderr, "usage: saved_run_writer <data folder>\n");
    return 2;
  }
  AppStore store(Clock::system(), QString::fromLocal8Bit(argv[1]));
  store.load(testsupport::smallGameCatalog());
  const auto finishRun = [&store] {
    store.addRecord(PracticeRecord::make(store.clock(), PracticeMode::words, QStringLiteral("w-1"),
                                         QStringLiteral("常用词"), 60, 40, 41, 1));
  };
  QObject::connect(&store, &AppStore::recordSaved, &app, [&](const QString& id) {
    std::printf("saved %s\n", id.toUtf8().constData());
    std::fflush(stdout);
    finishRun();
  });
  std::printf("ready %lld\n", static_cast<long long>(store.records().size()));
  std::fflush(stdout);
  finishRun();
  return app.exec();
}
