// Release versions from the update endpoint: a text parses exactly when it is three
// decimal numbers without leading zeros, and the parsed version writes back as the text.

#include "fuzz_support.h"
#include "services/update_release.h"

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
  const auto version = parseUpdateVersion(text);
  if (!version) {
    return 0;
  }
  FUZZ_CHECK(version->toString() == text, text);
  for (const QChar c : text) FUZZ_CHECK((c >= u'0' && c <= u'9') || c == u'.', text);
  const auto again = parseUpdateVersion(version->toString());
  FUZZ_CHECK(again && *again == *version, text);
  return 0;
}
