// "key_stats.json" through the store's start-up, a finished run added, back to disk and
// in again.

#include "engine/key_tally.h"
#include "fuzz_support.h"
#include "models/moment.h"
#include "store/app_store.h"
#include "store_fuzz.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PracticeRecord latest;
  latest.date = localMoment(QDate(9999, 12, 31), QTime(23, 59, 59, 999), 999);
  latest.id = RecordId::fromNumber(latest.date);
  latest.lessonID = QStringLiteral("kb-home");
  latest.lessonTitle = QStringLiteral("基准键位");
  // Keys a file is likely to hold, so that adding meets what was read.
  KeyTally run;
  run.hit(u'a', 0);
  run.hit(u'a', 180);
  run.miss(u'a', u's');
  run.miss(u';', u'l');
  run.miss(u' ', KeyTally::kCaseSlip);
  run.hit(u' ', 400);
  fuzzStoreFile(
      QStringLiteral("key_stats.json"), bytesOf(data, size),
      [&](AppStore& store) { store.addRecord(latest, run); },
      [](const AppStore& first, const AppStore& second) {
        return first.keyStats() == second.keyStats();
      });
  return 0;
}
