// "articles.json" through the store's start-up, and back to disk and in again; every
// article read must also make a lesson.

#include "data/catalog.h"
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
      QStringLiteral("articles.json"), bytesOf(data, size),
      // Deleting an id that no article has rewrites the file unchanged.
      [](AppStore& store) { store.deleteArticle(QStringLiteral("no such article")); },
      [](const AppStore& first, const AppStore& second) {
        for (const CustomArticle& article : second.articles()) {
          article.preview();
          const LessonPtr lesson = contentCatalog().resolveLesson(
              PracticeMode::chinese, QStringLiteral("custom-") + article.id, second.articles());
          FUZZ_CHECK(lesson, article.id);
          contentCatalog().nextLesson(*lesson, second.articles());
        }
        return first.articles() == second.articles();
      });
  return 0;
}
