/*
 * Draws squared, ruled or plain sheets for the part of a document that a view shows. paint clips
 * to the paper, fills the sheets and then lays at most one kind of ruling over them, since the
 * fill would hide anything drawn earlier. The squares are copied from a pixmap of a single row,
 * which rowPixmap redraws through drawRow when the paper, square size, line colour or pixel ratio
 * differs from the cached one. drawRow, drawRuledLine and dashes are static and use none of that
 * cached state.
 */
#include "controls/writing/writing_paper_painter.h"

#include <QLineF>
#include <QPainter>
#include <QtMath>

namespace {

constexpr qreal kDash = 3;
constexpr qreal kDashGap = 2.5;
constexpr qreal kGuideOpacity = 0.6;
constexpr qreal kGuideWidth = 0.8;
constexpr qreal kMarginWidth = 1.2;

// The rows (or pages) of pitch `pitch` that meet [scroll, scroll + height].
std::pair<int, int> visibleRange(qreal scroll, qreal height, qreal pitch) {
  // A pitch of 40 with scroll 50 and height 100 gives rows 1 to 3. Floor, unlike a cast, also puts
  // a scroll of -10 in row -1. The pitch must not be zero. A last row that merely touches the
  // lower edge is included too, and paint's clip cuts it off.
  return {qFloor(scroll / pitch), qFloor((scroll + height) / pitch)};
}

}  // namespace

void WritingPaperPainter::paint(QPainter& painter, const PaperMetrics& metrics,
                                const PaperPalette& palette, qreal scroll, qreal height,
                                qreal devicePixelRatio) {
  if (height <= 0 || metrics.paperWidth <= 0)
    return;
  // The helpers change pen, brush and antialiasing freely; restore gives the caller's state back.
  painter.save();
  painter.setClipRect(QRectF(0, 0, metrics.paperWidth, height), Qt::IntersectClip);
  paintSheets(painter, metrics, palette, scroll, height);
  if (metrics.paper == WritingPaper::letter)
    paintRuledLines(painter, metrics, palette, scroll, height);
  else if (metrics.isGrid())
    paintSquares(painter, metrics, palette, scroll, height, devicePixelRatio);
  painter.restore();
}

void WritingPaperPainter::paintSheets(QPainter& painter, const PaperMetrics& metrics,
                                      const PaperPalette& palette, qreal scroll,
                                      qreal height) const {
  const qreal page = metrics.pageHeight();
  const auto [first, last] = visibleRange(scroll, height, page);
  painter.setPen(QPen(palette.edge, 1));
  painter.setBrush(palette.paper);
  for (int i = first; i <= last; ++i) {
    // The outline lies inside the sheet, so that neighbouring sheets share no pixels.
    const QRectF sheet(0, i * page - scroll, metrics.paperWidth, page);
    painter.drawRect(sheet.adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void WritingPaperPainter::paintRuledLines(QPainter& painter, const PaperMetrics& metrics,
                                          const PaperPalette& palette, qreal scroll,
                                          qreal height) const {
  const auto [first, last] = visibleRange(scroll, height, metrics.rowPitch);
  QList<QLineF> lines;
  lines.reserve(last - first + 1);
  for (int j = first; j <= last; ++j) {
    // Row j's line lies at its bottom, and the half pixel centres it on a pixel row: pitch 40,
    // scroll 50 and row 1 give 80 - 50 - 0.5 = 29.5.
    const qreal y = qreal(j + 1) * metrics.rowPitch - scroll - 0.5;
    lines.append(QLineF(0, y, metrics.paperWidth, y));
  }
  painter.setPen(QPen(palette.line, 1));
  painter.drawLines(lines);
  // Set here for the 1.2-wide margin line; the ruled lines above are drawn with whatever hint the
  // caller set.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(palette.margin, kMarginWidth));
  painter.drawLine(QLineF(metrics.marginLineX, 0, metrics.marginLineX, height));
}

void WritingPaperPainter::paintSquares(QPainter& painter, const PaperMetrics& metrics,
                                       const PaperPalette& palette, qreal scroll, qreal height,
                                       qreal devicePixelRatio) {
  const QPixmap& row = rowPixmap(metrics, palette, devicePixelRatio);
  const auto [first, last] = visibleRange(scroll, height, metrics.rowPitch);
  // With pitch 40, gap 6 and scroll 50, row 2 is copied to 80 + 3 - 50 = 33.
  for (int j = first; j <= last; ++j)
    painter.drawPixmap(QPointF(0, squareTop(metrics, j) - scroll), row);
}

const QPixmap& WritingPaperPainter::rowPixmap(const PaperMetrics& metrics,
                                              const PaperPalette& palette,
                                              qreal devicePixelRatio) {
  if (!_row.isNull() && _rowRatio == devicePixelRatio && _rowLine == palette.line &&
      _rowMetrics.paper == metrics.paper && _rowMetrics.cellSize == metrics.cellSize) {
    return _row;
  }
  const QSize size(metrics.paperWidth, metrics.cellSize);
  // A row 400 wide at ratio 2 gets 800 real pixels; the ratio set next lets drawRow keep working
  // in the metrics' units.
  _row = QPixmap(size * devicePixelRatio);
  _row.setDevicePixelRatio(devicePixelRatio);
  // A new QPixmap holds undefined pixels, and the sheet's colour has to show through between the
  // lines.
  _row.fill(Qt::transparent);
  QPainter painter(&_row);
  drawRow(painter, metrics, palette);
  _rowMetrics = metrics;
  _rowLine = palette.line;
  _rowRatio = devicePixelRatio;
  return _row;
}

void WritingPaperPainter::drawRow(QPainter& painter, const PaperMetrics& metrics,
                                  const PaperPalette& palette, int squares, bool snapToPixels) {
  const qreal c = metrics.cellSize;
  QList<QLineF> guides;
  for (int k = 0; k < squares; ++k) {
    const qreal left = k * c;
    const qreal right = left + c;
    if (metrics.paper == WritingPaper::composition)
      continue;
    // Papers other than composition get a dashed cross; with c = 40, square 1 has its horizontal
    // guide from (40, 20) to (80, 20).
    guides += dashes({left, c / 2}, {right, c / 2});
    guides += dashes({left + c / 2, 0}, {left + c / 2, c});
    if (metrics.paper == WritingPaper::mizige) {
      guides += dashes({left, 0}, {right, c});
      guides += dashes({right, 0}, {left, c});
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);
  QColor guide = palette.line;
  // Scaled, not replaced, so a half transparent line colour gives 0.5 × 0.6 = 0.3.
  guide.setAlphaF(guide.alphaF() * kGuideOpacity);
  // Flat caps keep dashes and gaps at their given lengths; Qt's default square cap would lengthen
  // each dash.
  painter.setPen(QPen(guide, kGuideWidth, Qt::SolidLine, Qt::FlatCap));
  painter.drawLines(guides);

  // The outlines of the squares, 1 wide on the pixel grid. Neighbouring squares share
  // their edge, so each edge is drawn once: every square draws its left edge, the row
  // its right end; rows without a gap take their bottom edge from the next row's top.
  painter.setRenderHint(QPainter::Antialiasing, !snapToPixels);
  const qreal inset = snapToPixels ? 0.5 : 0;
  QList<QLineF> edges;
  for (int k = 0; k < squares; ++k)
    edges.append(QLineF(k * c + inset, 0, k * c + inset, c));
  const qreal width = squares * c;
  // Moved inwards, so the last stroke stays inside the pixmap: 3 squares of 40 have their edges at
  // 0.5, 40.5, 80.5 and 119.5.
  edges.append(QLineF(width - inset, 0, width - inset, c));
  edges.append(QLineF(0, inset, width, inset));
  // On paper every row stands alone (the page may end after it), so it closes itself.
  if (metrics.rowGap > 0 || !snapToPixels)
    edges.append(QLineF(0, c - inset, width, c - inset));
  painter.setPen(QPen(palette.line, 1, Qt::SolidLine, Qt::FlatCap));
  painter.drawLines(edges);
}

void WritingPaperPainter::drawRuledLine(QPainter& painter, const PaperPalette& palette,
                                        qreal width) {
  painter.setPen(QPen(palette.line, 1));
  painter.drawLine(QLineF(0, 0, width, 0));
}

void WritingPaperPainter::paintSelection(QPainter& painter, const QList<QRectF>& boxes,
                                         const QColor& color) {
  for (const QRectF& box : boxes)
    painter.fillRect(box, color);
}

QList<QLineF> WritingPaperPainter::dashes(const QPointF& from, const QPointF& to) {
  QList<QLineF> result;
  const QLineF segment(from, to);
  const qreal length = segment.length();
  if (length <= 0)
    return result;
  // On a length of 18 the dashes start at 0, 5.5, 11 and 16.5, the last one cut to 1.5. pointAt
  // takes fractions of the length, so diagonals work the same way.
  for (qreal at = 0; at < length; at += kDash + kDashGap)
    result.append(QLineF(segment.pointAt(at / length),
                         segment.pointAt(qMin(at + kDash, length) / length)));
  return result;
}
