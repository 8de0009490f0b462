// "records.json" through the store's start-up, and back to disk and in again. The
// plain scanner must read whatever it takes exactly as the general JSON reader does.

#include "fuzz_support.h"
#include "models/moment.h"
#include "store/app_store.h"
#include "store/record_reader.h"
#include "store_fuzz.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

namespace {

void compareReaders(const QByteArray& bytes) {
  const std::optional<RecordList> scanned = recordreader::readPlainRecords(bytes);
  if (!scanned)
    return;
  RecordList general;
  try {
    general = recordreader::readRecordsGeneric(bytes);
  } catch (const std::exception& e) {
    fail("the scanner read a file the general reader rejects", QString::fromUtf8(e.what()));
  }
  FUZZ_CHECK(*scanned == general, QString::fromUtf8(bytes.left(2000)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  compareReaders(bytesOf(data, size));
  // The newest moment a record can have, so that the record added here stays first.
  PracticeRecord latest;
  latest.date = localMoment(QDate(9999, 12, 31), QTime(23, 59, 59, 999), 999);
  latest.id = RecordId::fromNumber(latest.date);
  latest.lessonID = QStringLiteral("kb-home");
  latest.lessonTitle = QStringLiteral("基准键位");
  fuzzStoreFile(
      QStringLiteral("records.json"), bytesOf(data, size),
      [&](AppStore& store) { store.addRecord(latest); },
      [](const AppStore& first, const AppStore& second) {
        // Statistics over whatever was read must not trip either.
        second.currentStreak();
        second.bestSpeed();
        second.averageAccuracy();
        return first.records() == second.records();
      });
  return 0;
}
