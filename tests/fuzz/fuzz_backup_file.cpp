// A ".typeloom-backup" file through the reader a restore checks it with: whatever it
// refuses is refused with a message for the learner, and whatever it accepts writes
// back as a backup that reads the same.

#include "fuzz_support.h"
#include "store/backup/backup_document.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = bytesOf(data, size);
  BackupDocument document;
  try {
    document = backupformat::read(bytes);
  } catch (const BackupError& e) {
    FUZZ_CHECK(!e.message().isEmpty(), QString::fromUtf8(bytes.left(200)));
    return 0;
  }
  const QByteArray again = backupformat::encode(document.data, document.manifest.programVersion,
                                                document.manifest.createdAt);
  const BackupDocument second = backupformat::read(again);
  FUZZ_CHECK(second.data.files == document.data.files, QString::fromUtf8(bytes.left(200)));
  FUZZ_CHECK(second.data.records == document.data.records, QString::fromUtf8(bytes.left(200)));
  return 0;
}
