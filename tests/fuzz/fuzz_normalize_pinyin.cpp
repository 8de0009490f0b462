// normalizePinyin over any text: the typed form holds only a–z and 0–9, never grows
// beyond the input, and is its own typed form.

#include "data/article_lesson.h"
#include "fuzz_support.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const QString text =
      data[0] % 2 == 0 ? utf8Text(data + 1, size - 1) : utf16Text(data + 1, size - 1);
  const QString typed = normalizePinyin(text);
  for (const QChar c : typed)
    FUZZ_CHECK((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'), text);
  FUZZ_CHECK(typed.size() <= text.toLower().size(), text);
  FUZZ_CHECK(normalizePinyin(typed) == typed, text);
  return 0;
}
