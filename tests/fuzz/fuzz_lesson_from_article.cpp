// An article as the user may paste it (any text, including lone surrogates and every
// kind of line break and white space) turned into a pinyin lesson. The lesson must
// keep its promises: one unit per character, lines of at most 22 code units, only
// lower-case letters and digits to type, and a session that can always be typed to its
// end.

#include "data/catalog.h"
#include "fuzz_support.h"
#include "models/article.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

namespace {

bool isTypedForm(const QString& req) {
  for (const QChar c : req) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  // The first byte chooses how the rest is read: UTF-8 as pasted, or raw UTF-16.
  CustomArticle article;
  article.id = QStringLiteral("1765800000000000");
  article.title = QStringLiteral("我的文章");
  article.text = data[0] % 2 == 0 ? utf8Text(data + 1, size - 1) : utf16Text(data + 1, size - 1);

  const Catalog& catalog = contentCatalog();
  const LessonPtr lesson = catalog.lessonFromArticle(article);
  FUZZ_CHECK(lesson && lesson->mode == PracticeMode::chinese, article.text);
  FUZZ_CHECK(lesson->id == QStringLiteral("custom-") + article.id, lesson->id);
  FUZZ_CHECK(lesson->difficulty >= 1 && lesson->difficulty <= 3, article.text);
  for (const PracticeUnit& unit : lesson->units) {
    // One code unit, or a character outside the basic plane kept whole (passed over).
    const bool wholeCharacter = unit.c().size() == 2 && unit.c()[0].isHighSurrogate() &&
                                unit.c()[1].isLowSurrogate() && !unit.req();
    FUZZ_CHECK(unit.c().size() == 1 || wholeCharacter,
               QStringLiteral("unit \"%1\" of %2").arg(unit.c(), article.text));
    FUZZ_CHECK(unit.nl() == (unit.c() == u"\n"), article.text);
    FUZZ_CHECK(!unit.req() || isTypedForm(*unit.req()), *unit.req());
  }
  for (const LessonLine& line : lesson->lines())
    FUZZ_CHECK(line.units.size() <= 22 && !line.units.isEmpty(), line.text());
  const ArticleList articles{article};
  FUZZ_CHECK(catalog.resolveLesson(PracticeMode::chinese, lesson->id, articles), lesson->id);
  FUZZ_CHECK(!catalog.nextLesson(*lesson, articles), lesson->id);
  typeThrough(lesson, true);
  return 0;
}
