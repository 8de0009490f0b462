#pragma once
// The five kinds of paper of the writing desk, with their fixed colours and the sizes
// that follow from the chosen text size: the three grid papers lay text out square by
// square, 20 squares to a row and 25 rows to a sheet; letter paper has ruled lines and
// a margin line; blank paper is sheets only. The settings keep a paper by its member
// name. Pure values and functions.

#include <QColor>
#include <QString>
#include <QStringView>

#include <array>

enum class WritingPaper { tianzige, mizige, composition, letter, blank };

inline constexpr std::array<WritingPaper, 5> kAllWritingPapers = {
    WritingPaper::tianzige, WritingPaper::mizige, WritingPaper::composition, WritingPaper::letter,
    WritingPaper::blank};

// The member name, the stored form ("tianzige" …).
QString name(WritingPaper paper);
// The chip title ("田字格", "米字格", "作文本", "信纸", "空白纸").
QString title(WritingPaper paper);
// The member whose name equals `name` exactly; tianzige for anything else.
WritingPaper writingPaperFromName(QStringView name);
// Whether text is laid out square by square on it (tianzige, mizige, composition).
bool isGridPaper(WritingPaper paper);

// The paper's own colours, the same in light and dark appearance and for every skin.
struct PaperPalette {
  QColor paper;   // sheet fill
  QColor edge;    // sheet outline
  QColor line;    // squares, guides and ruled lines
  QColor margin;  // the letter paper's margin line
  QColor ink;     // text
  QColor hint;    // placeholder text
};

const PaperPalette& paperPalette(WritingPaper paper);

// The sizes of one paper at one text size, in logical pixels.
struct PaperMetrics {
  WritingPaper paper = WritingPaper::tianzige;
  qreal fontSize = 27;       // F
  int cellSize = 36;         // C: one square
  int rowGap = 0;            // G: between rows of squares (composition paper only)
  int rowPitch = 36;         // P = C + G: every text line is exactly this high
  int paperWidth = 720;      // W: 20 squares, or 620 on the other papers
  qreal boxWidth = 723.1;    // the sheet's box: W + 3.1 on grid papers (room for the caret)
  int rowsPerPage = 25;      // R
  qreal textInset = 0;       // where the text starts: 30 on letter paper
  qreal marginLineX = 22;    // the letter paper's margin line

  static constexpr int kSquaresPerRow = 20;

  // Half a square: the unit of the grid typography.
  qreal unitWidth() const { return cellSize / 2.0; }
  qreal pageHeight() const { return qreal(rowsPerPage) * rowPitch; }
  bool isGrid() const { return isGridPaper(paper); }

  bool operator==(const PaperMetrics&) const = default;
};

// The metrics of `paper` for the text scale `textScale`; `fontSize` is 27 × textScale
// after the system's text scaling (the interface enlargement left out).
PaperMetrics paperMetrics(WritingPaper paper, qreal fontSize);
