/*
 * Measures text in half-squares of grid paper and finds English sentence endings on Chinese lines.
 * planGridText walks the text once, joins valid surrogate pairs, asks gridUnitsFor for each width,
 * and goes back to the previous piece to add a gap once it knows what follows. A flag for a
 * half-finished dash or ellipsis pair is carried from character to character in that loop.
 * checkGridWriting does not use the layout and scans the raw text.
 */
#include "models/grid_typography.h"

namespace {

constexpr char32_t kEmDash = 0x2014;
constexpr char32_t kEllipsis = 0x2026;

bool isDashOrEllipsis(char32_t c) { return c == kEmDash || c == kEllipsis; }

// Also takes U+3007 (〇), which the line test of the writing check leaves out, so 〇 gets a gap
// beside Latin text.
bool isChineseCharacter(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3007;
}

bool isAsciiLetter(char32_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isAsciiLetterOrDigit(char32_t c) { return isAsciiLetter(c) || (c >= u'0' && c <= u'9'); }

// The white space of the check's pattern (that of the ECMAScript \s class).
bool isPatternSpace(char16_t c) {
  switch (c) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case u' ':
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool isWordTail(char16_t c) { return isAsciiLetterOrDigit(c) || c == u'\'' || c == 0x2019; }

bool isSentenceEnd(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

bool lineHasChinese(QStringView line) {
  for (const QChar c : line) {
    const char16_t u = c.unicode();
    if ((u >= 0x3400 && u <= 0x4DBF) || (u >= 0x4E00 && u <= 0x9FFF))
      return true;
  }
  return false;
}

}  // namespace

int gridUnitsFor(char32_t c, bool nextIsSame, bool afterFirstOfPair) {
  if (c == u'\n' || c == u'\r')
    return 0;
  if (c == u' ')
    return 1;
  if (c == u'\t')
    return 2;
  // A lone dash takes 4 and each half of a doubled one 2, so "—" and "——" both fill two squares.
  if (isDashOrEllipsis(c))
    return afterFirstOfPair || nextIsSame ? 2 : 4;
  if (c >= u'A' && c <= u'Z')
    return 2;
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || (c >= 0x21 && c <= 0x2F) ||
      (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E))
    return 1;
  return 2;
}

GridLayout planGridText(QStringView text, int composingStart, int composingEnd) {
  const auto composing = [&](int index) {
    return composingStart >= 0 && index >= composingStart && index < composingEnd;
  };
  GridLayout layout;
  layout.pieces.reserve(text.size());
  layout.unitSlots.resize(text.size());
  int previousIndex = -1;
  char32_t previousCode = 0;
  bool pending = false;
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size;) {
    const char16_t first = text[i].unicode();
    int length = 1;
    char32_t code = first;
    if (QChar::isHighSurrogate(first) && i + 1 < size && text[i + 1].isLowSurrogate()) {
      length = 2;
      code = QChar::surrogateToUcs4(first, text[i + 1].unicode());
    }
    const bool nextIsSame = i + length < size && text[i + length].unicode() == first;
    const int units = gridUnitsFor(code, nextIsSame, pending);
    // Pairs are formed from the left: in "———" the first sets the flag and takes 2, the second
    // clears it and takes 2, and the third stands alone with 4. Without `!pending` the second
    // would open another pair and the third would take only 2.
    pending = isDashOrEllipsis(code) && !pending && nextIsSame;
    const int start = static_cast<int>(i);

    if (previousIndex >= 0) {
      GridPiece& previous = layout.pieces[previousIndex];
      if (previous.units > 0 && units > 0 && !composing(previous.start) && !composing(start) &&
          ((isChineseCharacter(previousCode) && isAsciiLetterOrDigit(code)) ||
           (isAsciiLetterOrDigit(previousCode) && isChineseCharacter(code)))) {
        // The gap belongs to the left-hand piece: in "中a" the 中 advances by 2 + 1 and the "a" by
        // 1. In "中 a" the space is neither Chinese nor Latin, so no gap is added.
        previous.gap = 1;
      }
    }
    layout.pieces.append(GridPiece{text.mid(i, length).toString(), start, length, units, 0});
    previousIndex = static_cast<int>(layout.pieces.size() - 1);
    previousCode = code;
    for (int k = 0; k < length; ++k)
      layout.unitSlots[start + k] = previousIndex;
    i += length;
  }
  return layout;
}

QList<GridWritingIssue> checkGridWriting(QStringView text) {
  // A hand-written scan of the pattern
  //   [A-Za-z][A-Za-z0-9'’]*\s*[.!?](?=\s|[\u4e00-\u9fff]|$)
  // taken left to right without overlap. Once a word fails to match, no later start
  // inside the same word can match either, so the scan moves past the whole word.
  QList<GridWritingIssue> issues;
  const qsizetype size = text.size();
  qsizetype lineStart = -1;
  qsizetype lineEnd = -1;
  bool lineChinese = false;
  for (qsizetype i = 0; i < size;) {
    if (!isAsciiLetter(text[i].unicode())) {
      ++i;
      continue;
    }
    qsizetype end = i + 1;
    while (end < size && isWordTail(text[end].unicode()))
      ++end;
    const qsizetype wordEnd = end;
    while (end < size && isPatternSpace(text[end].unicode()))
      ++end;
    const bool closed = end < size && isSentenceEnd(text[end].unicode());
    // The mark counts only before white space, a Chinese character or the end of the text, so
    // "a.txt" is passed over.
    const bool followed =
        closed && (end + 1 == size || isPatternSpace(text[end + 1].unicode()) ||
                   (text[end + 1].unicode() >= 0x4E00 && text[end + 1].unicode() <= 0x9FFF));
    if (!followed) {
      i = wordEnd;
      continue;
    }
    const qsizetype matchEnd = end + 1;
    // Several endings on one line share its look-up, which keeps the scan linear.
    if (lineEnd < 0 || i < lineStart || i > lineEnd || matchEnd > lineEnd) {
      lineStart = text.left(i).lastIndexOf(u'\n') + 1;
      // White space before the mark may include a line break, so a match can reach past the word's
      // own line. Searching from the end of the match makes the range run from the word's line to
      // the end of the mark's line.
      lineEnd = text.indexOf(u'\n', matchEnd);
      if (lineEnd < 0)
        lineEnd = size;
      lineChinese = lineHasChinese(text.mid(lineStart, lineEnd - lineStart));
    }
    if (lineChinese)
      issues.append(GridWritingIssue{QStringLiteral("中文句末的英文单词，建议使用中文标点（。！？）")});
    i = matchEnd;
  }
  return issues;
}
