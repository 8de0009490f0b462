#pragma once
// Writing paper on real pages: a writing entry's text on its paper, blank practice
// sheets, and copybooks (字帖) of a lesson or poem, for the printer and for PDF. A page
// is laid out in millimetres — squares of the chosen size, as many to a row as the page
// holds up to the desk's 20, rows broken between pages, the title on the first page, a
// page number on every one — and the paper itself is drawn by WritingPaperPainter, the
// painter of the desk on screen. Everything is vectors: lines stay lines, the text stays
// text. UI thread only (it paints).

#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>

#include "models/lesson.h"
#include "models/writing_paper.h"

class QPagedPaintDevice;

struct SheetOptions {
  WritingPaper paper = WritingPaper::composition;
  qreal squareMm = 8;  // the side of one square, or the line pitch of the other papers
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  QString fontName = QStringLiteral("kaiti");  // the desk's font member name
};

// What a copybook holds: the characters to write, each with the pinyin shown over it.
struct CopybookOptions {
  qreal squareMm = 15;
  QPageSize::PageSizeId pageSize = QPageSize::A4;
  QString fontName = QStringLiteral("kaiti");
  int traceCopies = 3;  // grey copies after each character, to trace over
  int emptySquares = 0;  // squares left empty after those; below 0: the rest of the row
};

class PaperSheets {
 public:
  // The page sizes offered: A4 (the default), A5 and Letter, with their titles.
  struct PageChoice {
    QPageSize::PageSizeId id;
    QString title;
  };
  static const QList<PageChoice>& pageChoices();
  // The square side for each of the desk's text sizes (its scale), in millimetres.
  static qreal squareMmForScale(qreal scale);
  static const QList<qreal>& copybookSquareSizes();

  // Prepares `device` (page size, no margins of its own: the pages keep theirs) and
  // draws on it; each returns the number of pages drawn.
  static int printWriting(QPagedPaintDevice& device, const QString& title, const QString& text,
                          const SheetOptions& options);
  static int printBlank(QPagedPaintDevice& device, const SheetOptions& options, int pages);
  // `units`: the units of the lesson; those with pinyin are the characters written.
  static int printCopybook(QPagedPaintDevice& device, const QString& title,
                           const QString& byline, const QList<PracticeUnit>& units,
                           const CopybookOptions& options);

  // Writes a PDF at `path` with `render` (one of the above); false with a message in
  // Chinese for the learner when the file cannot be written.
  static bool exportPdf(const QString& path, const QString& title,
                        const std::function<int(QPagedPaintDevice&)>& render,
                        QString* error = nullptr);

  // The margin kept round every page, in millimetres.
  static constexpr qreal kMarginMm = 12;
};
