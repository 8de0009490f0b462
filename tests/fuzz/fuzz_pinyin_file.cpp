// "pinyin.json" as the catalog reads it, with the other asset files fixed; an accepted
// table then serves the lessons made from an article that uses its characters.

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
    catalog = Catalog::decode(contentFile("catalog.json"), bytesOf(data, size),
                              contentFile("game_textbooks.json"));
  } catch (const CatalogError&) {
    return 0;
  }
  // Every character of the table in one article, so each entry is looked up and typed.
  CustomArticle article;
  article.id = QStringLiteral("1765800000000000");
  article.title = QStringLiteral("拼音表");
  for (const char32_t character : catalog->pinyinCharacters())
    article.text += QString::fromUcs4(&character, 1);
  typeThrough(catalog->lessonFromArticle(article), true);
  return 0;
}
