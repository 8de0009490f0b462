// checkGridWriting over any UTF-16 text: it finishes, every issue carries the one
// message, there are never more issues than sentence endings, a text without Chinese
// has none, and the same text gives the same issues again.

#include "fuzz_support.h"
#include "models/grid_typography.h"

using namespace fuzzsupport;

namespace {

bool hasChinese(const QString& text) {
  for (const QChar c : text) {
    if ((c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF) ||
        (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF))
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const QString text =
      data[0] % 2 == 0 ? utf8Text(data + 1, size - 1) : utf16Text(data + 1, size - 1);
  const QList<GridWritingIssue> issues = checkGridWriting(text);
  const qsizetype endings = text.count(u'.') + text.count(u'!') + text.count(u'?');
  FUZZ_CHECK(issues.size() <= endings, text);
  for (const GridWritingIssue& issue : issues)
    FUZZ_CHECK(issue.message == QStringLiteral("中文句末的英文单词，建议使用中文标点（。！？）"), text);
  if (!hasChinese(text))
    FUZZ_CHECK(issues.isEmpty(), text);
  FUZZ_CHECK(checkGridWriting(text) == issues, text);
  return 0;
}
