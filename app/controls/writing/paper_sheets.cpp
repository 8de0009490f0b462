#include "controls/writing/paper_sheets.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

#include "controls/writing/writing_paper_painter.h"
#include "models/grid_typography.h"
#include "theme/text_styles.h"

namespace {

constexpr qreal kMmPerInch = 25.4;
constexpr qreal kTitleMm = 6.5;      // the title's em
constexpr qreal kBylineMm = 3.6;     // the author line's em
constexpr qreal kTitleBlockMm = 16;  // room the title takes on the first page
constexpr qreal kFooterMm = 8;       // room the page number takes
constexpr qreal kPageNumberMm = 3;
constexpr qreal kEmPerSquare = 27.0 / 36.0;  // the desk's text size to its square
constexpr qreal kTraceOpacity = 0.22;
constexpr qreal kPinyinBand = 0.5;  // the copybook's pinyin band, in squares

// A page being drawn: millimetres on the page to the device's pixels. Text is drawn
// without the painter's scale, at its real point size, so that it stays text in a PDF
// and is hinted on a printer.
class Page {
 public:
  Page(QPainter& painter, QPagedPaintDevice& device)
      : _painter(painter), _perMm(device.logicalDpiX() / kMmPerInch) {}

  qreal perMm() const { return _perMm; }
  QPointF toDevice(qreal xMm, qreal yMm) const { return {xMm * _perMm, yMm * _perMm}; }

  // `font` at an em of `emMm` on this device.
  static QFont sized(QFont font, qreal emMm) {
    font.setPointSizeF(emMm * 72.0 / kMmPerInch);
    return font;
  }

  void text(const QFont& font, const QColor& color, const QString& text, qreal xMm,
            qreal baselineMm) {
    _painter.setFont(font);
    _painter.setPen(color);
    _painter.drawText(toDevice(xMm, baselineMm), text);
  }

  void centredText(const QFont& font, const QColor& color, const QString& text, qreal centreXMm,
                   qreal baselineMm) {
    const qreal width = QFontMetricsF(font, _painter.device()).horizontalAdvance(text) / _perMm;
    this->text(font, color, text, centreXMm - width / 2, baselineMm);
  }

  // A row of `squares` squares of `metrics` with its top-left corner at (x, y) mm, each
  // square `squareMm` wide: the desk's own row, scaled to the page.
  void squareRow(const PaperMetrics& metrics, const PaperPalette& palette, int squares,
                 qreal xMm, qreal yMm, qreal squareMm) {
    _painter.save();
    _painter.translate(toDevice(xMm, yMm));
    const qreal scale = squareMm * _perMm / metrics.cellSize;
    _painter.scale(scale, scale);
    WritingPaperPainter::drawRow(_painter, metrics, palette, squares, false);
    _painter.restore();
  }

  void ruledLine(const PaperPalette& palette, qreal xMm, qreal yMm, qreal widthMm, qreal lineUnit) {
    _painter.save();
    _painter.translate(toDevice(xMm, yMm));
    _painter.scale(lineUnit * _perMm, lineUnit * _perMm);
    WritingPaperPainter::drawRuledLine(_painter, palette, widthMm / lineUnit);
    _painter.restore();
  }

  void verticalLine(const QColor& color, qreal xMm, qreal topMm, qreal bottomMm, qreal widthMm) {
    _painter.save();
    _painter.setRenderHint(QPainter::Antialiasing);
    _painter.setPen(QPen(color, widthMm * _perMm));
    _painter.drawLine(QLineF(toDevice(xMm, topMm), toDevice(xMm, bottomMm)));
    _painter.restore();
  }

 private:
  QPainter& _painter;
  qreal _perMm = 1;
};

QSizeF pageSizeMm(QPageSize::PageSizeId id) {
  return QPageSize(id).size(QPageSize::Millimeter);
}

void preparePages(QPagedPaintDevice& device, QPageSize::PageSizeId id) {
  if (auto* printer = dynamic_cast<QPrinter*>(&device))
    printer->setFullPage(true);
  device.setPageLayout(QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF()));
}

void drawPageNumber(Page& page, QSizeF size, int number, int count, const QString& fontName) {
  // In the page's own face: from the interface face a PDF reader copies 页 as its
  // radical form ⻚.
  page.centredText(Page::sized(kaiText(12, fontName), kPageNumberMm), QColor(0x8A, 0x84, 0x7A),
                   QStringLiteral("第 %1 页 / 共 %2 页").arg(number).arg(count), size.width() / 2,
                   size.height() - PaperSheets::kMarginMm / 2 - 1);
}

void drawTitle(Page& page, QSizeF size, const QString& title, const QString& byline,
               const QString& fontName, const QColor& ink) {
  const qreal top = PaperSheets::kMarginMm;
  if (!title.isEmpty())
    page.centredText(Page::sized(kaiText(20, fontName, 700), kTitleMm), ink, title,
                     size.width() / 2, top + kTitleMm);
  if (!byline.isEmpty())
    page.centredText(Page::sized(kaiText(12, fontName), kBylineMm), ink, byline, size.width() / 2,
                     top + kTitleMm + kBylineMm + 2.5);
}

// `font`, made smaller where `text` would be wider than `width` device pixels: a long
// reading (chuáng, shuāng) stays over its own square.
QFont fitted(QFont font, const QString& text, qreal width, QPaintDevice& device) {
  const qreal natural = QFontMetricsF(font, &device).horizontalAdvance(text);
  if (natural > width && natural > 0)
    font.setPointSizeF(font.pointSizeF() * width / natural);
  return font;
}

// A character of the text in its place on a grid row: the piece and its first half-square.
struct PlacedPiece {
  QString text;
  int unit = 0;
  int units = 0;
};
using GridRow = QList<PlacedPiece>;

// The text square by square, `columns` squares to a row: each paragraph starts a row,
// and a character that does not fit at the end of a row starts the next one, as on the
// desk.
QList<GridRow> planRows(const QString& text, int columns) {
  QList<GridRow> rows;
  const int capacity = columns * 2;
  for (const QString& paragraph : text.split(u'\n')) {
    GridRow row;
    int at = 0;
    const GridLayout layout = planGridText(paragraph);
    for (const GridPiece& piece : layout.pieces) {
      if (piece.units == 0)
        continue;
      if (at > 0 && at + piece.units > capacity) {
        rows.append(row);
        row.clear();
        at = 0;
      }
      row.append({piece.text, at, piece.units});
      at += piece.advance();
    }
    rows.append(row);
  }
  return rows;
}

// How the squares sit on a page.
struct GridFrame {
  int columns = 20;
  qreal left = 0;       // mm
  qreal pitch = 0;      // mm from one row to the next
  int firstRows = 0;    // rows on the first page (below the title)
  int otherRows = 0;    // rows on every other page
};

GridFrame gridFrame(QSizeF size, qreal squareMm, qreal pitchMm, bool titled) {
  GridFrame frame;
  const qreal usable = size.width() - 2 * PaperSheets::kMarginMm;
  frame.columns = std::clamp(qFloor(usable / squareMm), 1, PaperMetrics::kSquaresPerRow);
  frame.left = (size.width() - frame.columns * squareMm) / 2;
  frame.pitch = pitchMm;
  const qreal height = size.height() - 2 * PaperSheets::kMarginMm - kFooterMm;
  frame.otherRows = qMax(1, qFloor(height / pitchMm));
  frame.firstRows = titled ? qMax(1, qFloor((height - kTitleBlockMm) / pitchMm)) : frame.otherRows;
  return frame;
}

// The pages `rows` rows fill, at least one.
int pagesFor(const GridFrame& frame, int rows) {
  if (rows <= frame.firstRows)
    return 1;
  return 1 + (rows - frame.firstRows + frame.otherRows - 1) / frame.otherRows;
}

// Draws `count` pages of paper; `drawRowContent(page, row, x, top)` fills row `row`
// (counted over all pages) whose squares start at top-left (x, top) mm.
template <typename RowContent>
void drawGridPages(QPainter& painter, QPagedPaintDevice& device, const SheetOptions& options,
                   const GridFrame& frame, int count, const QString& title,
                   RowContent&& drawRowContent) {
  const PaperMetrics metrics = paperMetrics(options.paper, 27);
  const PaperPalette& palette = paperPalette(options.paper);
  const QSizeF size = pageSizeMm(options.pageSize);
  const qreal lineUnit = options.squareMm / metrics.cellSize;
  int row = 0;
  for (int number = 1; number <= count; ++number) {
    if (number > 1)
      device.newPage();
    Page page(painter, device);
    const bool first = number == 1;
    if (first)
      drawTitle(page, size, title, QString(), options.fontName, palette.ink);
    const qreal top = PaperSheets::kMarginMm + (first && !title.isEmpty() ? kTitleBlockMm : 0);
    const int rows = first ? frame.firstRows : frame.otherRows;
    const qreal width = frame.columns * options.squareMm;
    for (int j = 0; j < rows; ++j, ++row) {
      const qreal rowTop = top + j * frame.pitch;
      if (metrics.isGrid()) {
        const qreal squareTop = rowTop + (frame.pitch - options.squareMm) / 2;
        page.squareRow(metrics, palette, frame.columns, frame.left, squareTop, options.squareMm);
        drawRowContent(page, row, frame.left, squareTop);
      } else {
        if (options.paper == WritingPaper::letter)
          page.ruledLine(palette, frame.left, rowTop + frame.pitch, width, lineUnit);
        drawRowContent(page, row, frame.left, rowTop);
      }
    }
    if (options.paper == WritingPaper::letter) {
      const qreal marginX = frame.left + width * metrics.marginLineX / metrics.paperWidth;
      page.verticalLine(palette.margin, marginX, top, top + rows * frame.pitch, 1.2 * lineUnit);
    }
    drawPageNumber(page, size, number, count, options.fontName);
  }
}

}  // namespace

const QList<PaperSheets::PageChoice>& PaperSheets::pageChoices() {
  static const QList<PageChoice> choices{{QPageSize::A4, QStringLiteral("A4")},
                                         {QPageSize::A5, QStringLiteral("A5")},
                                         {QPageSize::Letter, QStringLiteral("Letter")}};
  return choices;
}

qreal PaperSheets::squareMmForScale(qreal scale) {
  // The desk's four sizes (0.75, 1, 1.2, 1.45) as the squares of school exercise books.
  if (scale < 0.9)
    return 7;
  if (scale < 1.1)
    return 8;
  if (scale < 1.3)
    return 9.5;
  return 11;
}

const QList<qreal>& PaperSheets::copybookSquareSizes() {
  static const QList<qreal> sizes{12, 15, 18};
  return sizes;
}

int PaperSheets::printWriting(QPagedPaintDevice& device, const QString& title, const QString& text,
                              const SheetOptions& options) {
  preparePages(device, options.pageSize);
  const PaperMetrics metrics = paperMetrics(options.paper, 27);
  const qreal pitchMm = options.squareMm * metrics.rowPitch / metrics.cellSize;
  const QSizeF size = pageSizeMm(options.pageSize);
  const GridFrame frame = gridFrame(size, options.squareMm, pitchMm, !title.isEmpty());
  QPainter painter;
  if (!painter.begin(&device))
    return 0;
  const PaperPalette& palette = paperPalette(options.paper);
  const QFont font = Page::sized(kaiText(27, options.fontName), options.squareMm * kEmPerSquare);
  const qreal perMm = device.logicalDpiX() / kMmPerInch;
  const QFontMetricsF measure(font, &device);

  int count = 0;
  if (metrics.isGrid()) {
    const QList<GridRow> rows = planRows(text, frame.columns);
    const qreal glyphMiddle = measure.tightBoundingRect(QStringLiteral("国")).center().y() / perMm;
    const qreal unitMm = options.squareMm / 2;
    count = pagesFor(frame, rows.size());
    drawGridPages(painter, device, options, frame, count, title,
                  [&](Page& page, int row, qreal left, qreal top) {
                    if (row >= rows.size())
                      return;
                    for (const PlacedPiece& piece : rows.at(row)) {
                      const qreal centre = left + (piece.unit + piece.units / 2.0) * unitMm;
                      page.centredText(font, palette.ink, piece.text, centre,
                                       top + options.squareMm / 2 - glyphMiddle);
                    }
                  });
  } else {
    // Letter and blank paper: the text runs on the lines, wrapped at the text's width.
    const qreal inset = frame.columns * options.squareMm * metrics.textInset / metrics.paperWidth;
    const qreal lineWidth = frame.columns * options.squareMm - inset;
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
      QTextLayout layout(paragraph, font, &device);
      layout.beginLayout();
      int count = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth * perMm);
        lines.append(paragraph.mid(line.textStart(), line.textLength()));
        ++count;
      }
      layout.endLayout();
      if (count == 0)
        lines.append(QString());
    }
    count = pagesFor(frame, lines.size());
    drawGridPages(painter, device, options, frame, count, title,
                  [&](Page& page, int row, qreal left, qreal top) {
                    if (row < lines.size())
                      page.text(font, palette.ink, lines.at(row), left + inset,
                                top + frame.pitch * 0.72);
                  });
  }
  painter.end();
  return count;
}

int PaperSheets::printBlank(QPagedPaintDevice& device, const SheetOptions& options, int pages) {
  preparePages(device, options.pageSize);
  const PaperMetrics metrics = paperMetrics(options.paper, 27);
  const qreal pitchMm = options.squareMm * metrics.rowPitch / metrics.cellSize;
  const GridFrame frame = gridFrame(pageSizeMm(options.pageSize), options.squareMm, pitchMm, false);
  QPainter painter;
  if (!painter.begin(&device))
    return 0;
  const int count = qMax(1, pages);
  drawGridPages(painter, device, options, frame, count, QString(),
                [](Page&, int, qreal, qreal) {});
  painter.end();
  return count;
}

int PaperSheets::printCopybook(QPagedPaintDevice& device, const QString& title,
                               const QString& byline, const QList<PracticeUnit>& units,
                               const CopybookOptions& options) {
  preparePages(device, options.pageSize);
  QList<const PracticeUnit*> characters;
  for (const PracticeUnit& unit : units)
    if (unit.py() != nullptr && !unit.nl())
      characters.append(&unit);

  const QSizeF size = pageSizeMm(options.pageSize);
  const qreal square = options.squareMm;
  const qreal band = square * kPinyinBand;
  const qreal pitch = square + band + 1.5;
  const qreal usable = size.width() - 2 * kMarginMm;
  const int columns = qMax(1, qFloor(usable / square));
  const qreal left = (size.width() - columns * square) / 2;
  // Each character takes its group of squares: itself, its copies, its empty squares.
  const int copies = std::clamp(options.traceCopies, 0, columns - 1);
  const int group = options.emptySquares < 0
                        ? columns
                        : std::min(columns, 1 + copies + qMax(0, options.emptySquares));
  const int perRow = qMax(1, columns / group);
  const int rows = qMax(1, int((characters.size() + perRow - 1) / perRow));
  const qreal height = size.height() - 2 * kMarginMm - kFooterMm;
  const int firstRows = qMax(1, qFloor((height - kTitleBlockMm) / pitch));
  const int otherRows = qMax(1, qFloor(height / pitch));
  const int count = rows <= firstRows ? 1 : 1 + (rows - firstRows + otherRows - 1) / otherRows;

  QPainter painter;
  if (!painter.begin(&device))
    return 0;
  const PaperMetrics metrics = paperMetrics(WritingPaper::tianzige, 27);
  const PaperPalette& palette = paperPalette(WritingPaper::tianzige);
  const qreal perMm = device.logicalDpiX() / kMmPerInch;
  const QFont font = Page::sized(kaiText(27, options.fontName), square * 0.78);
  const QFont pinyin = Page::sized(appText(10), band * 0.55);
  const qreal glyphMiddle =
      QFontMetricsF(font, &device).tightBoundingRect(QStringLiteral("国")).center().y() / perMm;
  QColor trace = palette.ink;
  trace.setAlphaF(kTraceOpacity);
  int next = 0;
  for (int number = 1; number <= count; ++number) {
    if (number > 1)
      device.newPage();
    Page page(painter, device);
    if (number == 1)
      drawTitle(page, size, title, byline, options.fontName, palette.ink);
    const qreal top = kMarginMm + (number == 1 ? kTitleBlockMm : 0);
    const int pageRows = number == 1 ? firstRows : otherRows;
    for (int j = 0; j < pageRows; ++j) {
      const qreal squareTop = top + j * pitch + band;
      page.squareRow(metrics, palette, columns, left, squareTop, square);
      for (int g = 0; g < perRow && next < characters.size(); ++g, ++next) {
        const PracticeUnit& unit = *characters.at(next);
        for (int k = 0; k <= copies; ++k) {
          const qreal centre = left + (g * group + k + 0.5) * square;
          page.centredText(fitted(pinyin, *unit.py(), square * 0.92 * perMm, device),
                           palette.ink, *unit.py(), centre, squareTop - band * 0.25);
          page.centredText(font, k == 0 ? palette.ink : trace, unit.c(), centre,
                           squareTop + square / 2 - glyphMiddle);
        }
      }
    }
    drawPageNumber(page, size, number, count, options.fontName);
  }
  painter.end();
  return count;
}

bool PaperSheets::exportPdf(const QString& path, const QString& title,
                            const std::function<int(QPagedPaintDevice&)>& render,
                            QString* error) {
  // Written beside the target and put in its place only when whole, so that a failed
  // export never leaves half a file where an earlier one was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error != nullptr)
      *error = QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
    return false;
  }
  int pages = 0;
  {
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("键织 (Typeloom)"));
    pages = render(writer);
  }
  if (pages <= 0 || !file.commit()) {
    if (error != nullptr)
      *error = QStringLiteral("无法写入 %1：%2").arg(path, file.errorString());
    return false;
  }
  return true;
}
