#pragma once
// Paints the writing desk's paper behind its text: the sheets (pages of R rows), and
// per paper the squares with their dashed guides, the ruled lines with the margin
// line, or nothing more. Everything is drawn at its document y minus the text's
// scroll offset, so paper and text stay aligned at every offset, and only the pages
// and rows that meet the visible height are drawn. One row of squares is rendered
// once into a cached pixmap and copied for every visible row. UI thread only.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRectF>

#include "models/writing_paper.h"

class QPainter;

class WritingPaperPainter {
 public:
  // Paints the paper for a view `height` high whose top shows document y = `scroll`.
  // `devicePixelRatio` is that of the target, for the cached row.
  void paint(QPainter& painter, const PaperMetrics& metrics, const PaperPalette& palette,
             qreal scroll, qreal height, qreal devicePixelRatio = 1.0);

  // Fills the given selection boxes (view coordinates) in `color`.
  static void paintSelection(QPainter& painter, const QList<QRectF>& boxes, const QColor& color);

  // The top of the squares of row `row` in document coordinates (the row gap is split
  // above and below the squares).
  static qreal squareTop(const PaperMetrics& metrics, int row) {
    return qreal(row) * metrics.rowPitch + metrics.rowGap / 2.0;
  }

  // The dashes of a guide from `from` to `to`: 3 long with gaps of 2.5, starting at
  // `from`, the last one cut at `to`.
  static QList<QLineF> dashes(const QPointF& from, const QPointF& to);

  // One row of `squares` squares with their guides, in the metrics' units from (0, 0):
  // what the screen caches and copies, and what a printed page draws row by row.
  // `snapToPixels` puts the 1-wide outlines on the pixel grid (the screen); on paper
  // they lie exactly on the squares' edges.
  static void drawRow(QPainter& painter, const PaperMetrics& metrics, const PaperPalette& palette,
                      int squares = PaperMetrics::kSquaresPerRow, bool snapToPixels = true);
  // One ruled line of letter paper `width` long at y = 0, 1 wide.
  static void drawRuledLine(QPainter& painter, const PaperPalette& palette, qreal width);

 private:
  void paintSheets(QPainter& painter, const PaperMetrics& metrics, const PaperPalette& palette,
                   qreal scroll, qreal height) const;
  void paintRuledLines(QPainter& painter, const PaperMetrics& metrics,
                       const PaperPalette& palette, qreal scroll, qreal height) const;
  void paintSquares(QPainter& painter, const PaperMetrics& metrics, const PaperPalette& palette,
                    qreal scroll, qreal height, qreal devicePixelRatio);
  const QPixmap& rowPixmap(const PaperMetrics& metrics, const PaperPalette& palette,
                           qreal devicePixelRatio);
  // The cached row of squares and what it was drawn for.
  QPixmap _row;
  PaperMetrics _rowMetrics;
  QColor _rowLine;
  qreal _rowRatio = 0;
};
