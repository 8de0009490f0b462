/*
 * Draws one laid-out line of text on a ruled grid in four passes that share `origin` and
 * `lineHeight`. Vertical places derive from `bandHeight` and horizontal ones from `characterSpan`,
 * so rules, cursor box, characters and dots line up without handing positions to each other. Each
 * pass checks its own inputs, draws nothing without a laid-out line and restores the painter, so
 * it can also run alone.
 */
#include "controls/practice/four_line_grid_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLine>

#include <algorithm>

// The layout must already have a line; the painting methods check that first. Ordering the two
// edges keeps the width from turning negative where text runs right to left.
std::pair<qreal, qreal> FourLineGridPainter::characterSpan(const QTextLayout& layout, int index) {
  const QTextLine line = layout.lineAt(0);
  const qreal left = line.cursorToX(index);
  const qreal right = line.cursorToX(index + 1);
  return {std::min(left, right), std::max(left, right)};
}

void FourLineGridPainter::paint(QPainter& painter, const QPointF& origin, qreal width) const {
  paintRules(painter, origin, width);
  paintCursor(painter, origin);
  paintCharacters(painter, origin);
  paintDots(painter, origin);
}

void FourLineGridPainter::paintRules(QPainter& painter, const QPointF& origin, qreal width) const {
  if (text == nullptr || text->lineCount() == 0) {
    return;
  }
  const qreal w = std::max(width, text->lineAt(0).naturalTextWidth());
  const qreal c = bandHeight(lineHeight);
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto rule = [&](qreal y, const QColor& color, qreal penWidth) {
    painter.setPen(QPen(color, penWidth));
    painter.drawLine(QPointF(0, y), QPointF(w, y));
  };
  // With a `lineHeight` of 61 a band is 20, so the rules stand at 0.5, 20.5, 40.5 and 60.5.
  rule(0.5, outerLineColor, 1.2);
  rule(c + 0.5, innerLineColor, 1.0);
  rule(2 * c + 0.5, innerLineColor, 1.0);
  rule(3 * c + 0.5, outerLineColor, 1.2);
  painter.restore();
}

QRectF FourLineGridPainter::cursorBox() const {
  if (text == nullptr || text->lineCount() == 0 || !cursorIndex || *cursorIndex < 0 ||
      *cursorIndex >= text->text().size()) {
    return {};
  }
  const auto [left, right] = characterSpan(*text, *cursorIndex);
  // A character from 10 to 20 gets a box from 8.5 to 21.5. The outline's pen is centred on that
  // edge and reaches 0.7 beyond it, which matters when choosing an area to repaint.
  return {left - 1.5, 0, right - left + 3, lineHeight};
}

void FourLineGridPainter::paintCursor(QPainter& painter, const QPointF& origin) const {
  const QRectF box = cursorBox();
  if (box.isEmpty()) {
    return;
  }
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(cursorFill);
  painter.drawRoundedRect(box, 4, 4);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(cursorStroke, 1.4));
  painter.drawRoundedRect(box, 4, 4);
  painter.restore();
}

void FourLineGridPainter::paintCharacters(QPainter& painter, const QPointF& origin) const {
  // Characters outside the ranges in `colors` are not drawn at all.
  if (text == nullptr || text->lineCount() == 0 || colors.isEmpty()) {
    return;
  }
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF textOrigin(0, textTop(lineHeight, text->lineAt(0).ascent()));
  // Glyph runs of the laid-out line: drawing a range never shapes the text again.
  for (const QTextLayout::FormatRange& range : colors) {
    painter.setPen(range.format.foreground().color());
    for (const QGlyphRun& run : text->glyphRuns(range.start, range.length)) {
      painter.drawGlyphRun(textOrigin, run);
    }
  }
  painter.restore();
}

void FourLineGridPainter::paintDots(QPainter& painter, const QPointF& origin) const {
  if (text == nullptr || text->lineCount() == 0 || spaceIndexes.isEmpty()) {
    return;
  }
  const qreal c = bandHeight(lineHeight);
  painter.save();
  painter.translate(origin);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(dotColor);
  for (const int index : spaceIndexes) {
    if (index < 0 || index >= text->text().size()) {
      continue;
    }
    const auto [left, right] = characterSpan(*text, index);
    // For a band of 20 the dot's centre is at 29, between the rules at 20.5 and 40.5.
    painter.drawEllipse(QPointF((left + right) / 2, 1.45 * c), 1.4, 1.4);
  }
  painter.restore();
}
