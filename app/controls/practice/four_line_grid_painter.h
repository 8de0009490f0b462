#pragma once
// English practice text on four-line paper (四线三格), the way handwriting is taught:
// four horizontal lines make three bands, the text's baseline sits on the third line,
// the character to type next stands in a rounded cursor box, and every space shows as a
// small dot in the middle band. The line's text arrives laid out once (QTextLayout, one
// line); the colours of its characters come as format ranges at paint time, so a key
// that only moves the cursor never lays the text out again.
//
// The parts can be painted one by one (the ruled lines once into a cached picture, the
// rest over it on each repaint); painted in the order of `paint` they give its pixels.

#include <QColor>
#include <QList>
#include <QTextLayout>

#include <optional>

class QPainter;

class FourLineGridPainter {
 public:
  const QTextLayout* text = nullptr;         // one laid-out line
  QList<QTextLayout::FormatRange> colors;    // the characters to draw, with their colours
  qreal lineHeight = 0;
  std::optional<int> cursorIndex;            // the character to type next
  QColor cursorFill;
  QColor cursorStroke;
  QColor outerLineColor;
  QColor innerLineColor;
  QColor dotColor;
  QList<int> spaceIndexes;                   // positions of the spaces in the line

  // The height of one of the three bands for a line height.
  static qreal bandHeight(qreal lineHeight) { return (lineHeight - 1) / 3; }
  // The y at which the text's top is drawn so that its baseline rests on the third line.
  static qreal textTop(qreal lineHeight, qreal ascent) {
    return 2 * bandHeight(lineHeight) + 0.5 - ascent;
  }

  // Paints the grid across max(width, text width) with its top-left at `origin`: the
  // rules, the cursor box, the coloured characters and the space dots, in that order.
  void paint(QPainter& painter, const QPointF& origin, qreal width) const;
  void paintRules(QPainter& painter, const QPointF& origin, qreal width) const;
  void paintCursor(QPainter& painter, const QPointF& origin) const;
  void paintCharacters(QPainter& painter, const QPointF& origin) const;
  void paintDots(QPainter& painter, const QPointF& origin) const;
  // The cursor box relative to the origin; empty without a cursor.
  QRectF cursorBox() const;

  // The horizontal extent of the character at `index` in a laid-out line.
  static std::pair<qreal, qreal> characterSpan(const QTextLayout& layout, int index);
};
