// "game_textbooks.json" as the catalog reads it: levels, words and textbooks, with
// the lessons and the pinyin table fixed. A file it rejects falls back to the catalog's
// "game" object (absent here, so the load must fail with CatalogError); one it accepts
// must answer every look-up.

#include "data/catalog.h"
#include "fuzz_support.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CatalogPtr catalog;
  try {
    catalog = Catalog::decode(contentFile("catalog.json"), contentFile("pinyin.json"),
                              bytesOf(data, size));
  } catch (const CatalogError&) {
    return 0;
  }
  exploreCatalog(*catalog);
  return 0;
}
