/*
 * Supplies the writing desk's papers with names, titles, colours and measurements. Names and
 * titles come from arrays indexed by the enumerator, and the palettes are fixed. paperMetrics()
 * works out the layout from the text size, starting with the cell size, on which the row pitch and
 * the later steps build.
 */
#include "models/writing_paper.h"

#include <QtMath>

#include "models/enum_names.h"

namespace {

// Same order as the enumerators: composition is 2 and finds the third entry, here and in kTitles.
constexpr std::array<const char*, 5> kNames = {"tianzige", "mizige", "composition", "letter",
                                               "blank"};

const char* memberName(WritingPaper paper) { return kNames[static_cast<std::size_t>(paper)]; }
constexpr std::array<const char16_t*, 5> kTitles = {u"田字格", u"米字格", u"作文本", u"信纸",
                                                    u"空白纸"};

PaperPalette palette(quint32 paper, quint32 edge, quint32 line, quint32 margin, quint32 ink,
                     quint32 hint) {
  // fromRgba() keeps the alpha byte, so each colour needs its leading 0xFF to be opaque.
  return PaperPalette{QColor::fromRgba(paper), QColor::fromRgba(edge),   QColor::fromRgba(line),
                      QColor::fromRgba(margin), QColor::fromRgba(ink), QColor::fromRgba(hint)};
}

}  // namespace

QString name(WritingPaper paper) {
  return QString::fromLatin1(memberName(paper));
}

QString title(WritingPaper paper) {
  return QString::fromUtf16(kTitles[static_cast<std::size_t>(paper)]);
}

WritingPaper writingPaperFromName(QStringView name) {
  return memberNamed(kAllWritingPapers, name, memberName).value_or(WritingPaper::tianzige);
}

bool isGridPaper(WritingPaper paper) {
  return paper == WritingPaper::tianzige || paper == WritingPaper::mizige ||
         paper == WritingPaper::composition;
}

const PaperPalette& paperPalette(WritingPaper paper) {
  // The palettes are built on the first call and then kept, so callers can hold the returned
  // reference.
  static const PaperPalette grid =
      palette(0xFFFFFBF2, 0xFFEADCC6, 0xFFE2A49C, 0xFFE2A49C, 0xFF33302B, 0xFFB0A695);
  static const PaperPalette composition =
      palette(0xFFFFFFFF, 0xFFDDE5DA, 0xFFA8CDB7, 0xFFD98C8C, 0xFF2B302C, 0xFFA8B2A9);
  static const PaperPalette letter =
      palette(0xFFFFF9EC, 0xFFE8DFCB, 0xFFC5D6E6, 0xFFDF9A9A, 0xFF33302B, 0xFFB3AA97);
  static const PaperPalette blank =
      palette(0xFFFFFFFF, 0xFFE3E6EA, 0xFFE3E6EA, 0xFFE3E6EA, 0xFF2B2B2B, 0xFFA3A3A3);
  switch (paper) {
    case WritingPaper::tianzige:
    case WritingPaper::mizige:
      return grid;
    case WritingPaper::composition:
      return composition;
    case WritingPaper::letter:
      return letter;
    case WritingPaper::blank:
      return blank;
  }
  return grid;
}

PaperMetrics paperMetrics(WritingPaper paper, qreal fontSize) {
  PaperMetrics m;
  m.paper = paper;
  m.fontSize = fontSize;
  // qRound rounds halves up; sizes are positive, so that is away from zero.
  m.cellSize = qMax(1, qRound(fontSize * 36 / 27));
  // A 36-pixel square gets a 12-pixel gap, a pitch of 48. Dividing by 3.0 keeps the fraction for
  // qRound() to work on.
  m.rowGap = paper == WritingPaper::composition ? qRound(m.cellSize / 3.0) : 0;
  m.rowPitch = m.cellSize + m.rowGap;
  if (isGridPaper(paper)) {
    m.paperWidth = PaperMetrics::kSquaresPerRow * m.cellSize;
    m.boxWidth = m.paperWidth + 3.1;
    m.rowsPerPage = 25;
  } else {
    m.paperWidth = 620;
    m.boxWidth = m.paperWidth;
    // Counts the whole rows on a sheet with sides of 297 to 210: 620 wide is about 876.9 high and
    // holds 24 rows of 36. The cell size is at least 1, so the divisor is never zero.
    m.rowsPerPage = qFloor(297.0 * m.paperWidth / 210.0 / m.cellSize);
  }
  m.textInset = paper == WritingPaper::letter ? 30 : 0;
  return m;
}
