// "writing_entries.json" through the store's start-up, and back to disk and in again.

#include "fuzz_support.h"
#include "store/app_store.h"
#include "store_fuzz.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzStoreFile(
      QStringLiteral("writing_entries.json"), bytesOf(data, size),
      // Deleting an id that no entry has rewrites the file unchanged.
      [](AppStore& store) { store.deleteWritingEntry(QStringLiteral("no such entry")); },
      [](const AppStore& first, const AppStore& second) {
        for (const WritingEntry& entry : second.writingEntries()) {
          entry.displayTitle();
          entry.preview();
          entry.characterCount();
        }
        second.activeWritingEntry();
        return first.writingEntries() == second.writingEntries() &&
               first.writingEntryID() == second.writingEntryID();
      });
  return 0;
}
