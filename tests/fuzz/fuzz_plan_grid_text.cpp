// planGridText over any UTF-16 text and composing range: the pieces cover the text in
// order without holes, every code unit's slot names the piece that covers it, units
// and gaps keep to their values, a gap never touches a line break or the composition,
// and a composition only ever removes gaps.

#include "fuzz_support.h"
#include "models/grid_typography.h"

using namespace fuzzsupport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  initialize(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  const QString text = utf16Text(data + 2, size - 2);
  const int length = static_cast<int>(text.size());
  // Two bytes pick a composing range, sometimes none or an inverted one.
  int composingStart = length == 0 ? -1 : data[0] % (length + 1) - 1;
  int composingEnd = length == 0 ? -1 : data[1] % (length + 2) - 1;

  const GridLayout plain = planGridText(text);
  const GridLayout layout = planGridText(text, composingStart, composingEnd);
  FUZZ_CHECK(layout.unitSlots.size() == text.size(), text);
  FUZZ_CHECK(layout.pieces.size() == plain.pieces.size(), text);
  int next = 0;
  for (int i = 0; i < layout.pieces.size(); ++i) {
    const GridPiece& piece = layout.pieces.at(i);
    FUZZ_CHECK(piece.start == next, text);
    FUZZ_CHECK(piece.length == 1 || piece.length == 2, text);
    FUZZ_CHECK(piece.text == text.mid(piece.start, piece.length), text);
    FUZZ_CHECK(piece.length == 1 || (piece.text[0].isHighSurrogate() && piece.text[1].isLowSurrogate()),
               text);
    FUZZ_CHECK(piece.units == 0 || piece.units == 1 || piece.units == 2 || piece.units == 4, text);
    FUZZ_CHECK(piece.gap == 0 || piece.gap == 1, text);
    FUZZ_CHECK(piece.units == plain.pieces.at(i).units, text);
    FUZZ_CHECK(piece.gap <= plain.pieces.at(i).gap, text);
    for (int k = 0; k < piece.length; ++k)
      FUZZ_CHECK(layout.unitSlots.at(piece.start + k) == i, text);
    if (piece.gap == 1) {
      FUZZ_CHECK(piece.units > 0 && i + 1 < layout.pieces.size(), text);
      const GridPiece& after = layout.pieces.at(i + 1);
      FUZZ_CHECK(after.units > 0, text);
      const auto composing = [&](int index) {
        return composingStart >= 0 && index >= composingStart && index < composingEnd;
      };
      FUZZ_CHECK(!composing(piece.start) && !composing(after.start), text);
    }
    next += piece.length;
  }
  FUZZ_CHECK(next == length, text);
  return 0;
}
