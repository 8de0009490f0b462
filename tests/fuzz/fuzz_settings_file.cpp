// "settings.json" through the store's start-up, and back to disk and in again. The
// settings never make a diagnostic: whatever they hold reads as some settings.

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
      QStringLiteral("settings.json"), bytesOf(data, size),
      // Setting a value to itself still writes the whole file.
      [](AppStore& store) { store.setSoundEnabled(store.soundEnabled()); },
      [](const AppStore& first, const AppStore& second) {
        second.keyboardVariantOption();
        second.speedOption();
        second.gameKindOption();
        return first.settings() == second.settings();
      });
  return 0;
}
