// "catalog.json" as the catalog reads it: the lessons, the poems and the stand-in game
// content, with the other two asset files fixed. A file the catalog rejects must be
// rejected with CatalogError; one it accepts must answer every look-up.

#include "data/catalog.h"
#include "fuzz_support.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The game file missing half of the time, so that the catalog's own "game" object is
  // read too.
  const bool withGameFile = size % 2 == 0;
  CatalogPtr catalog;
  try {
    catalog = Catalog::decode(bytesOf(data, size), contentFile("pinyin.json"),
                              withGameFile ? std::optional(contentFile("game_textbooks.json"))
                                           : std::nullopt);
  } catch (const CatalogError&) {
    return 0;
  }
  exploreCatalog(*catalog);
  return 0;
}
