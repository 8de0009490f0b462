/*
 * Builds, measures and paints a line of differently coloured text pieces. runsSize() and
 * paintRuns() add up the same advances, so the painted line is as wide as measured when both get
 * the same font.
 */
#include "controls/games/colored_runs.h"

#include <QFontMetricsF>
#include <QPainter>

#include "theme/cached_text.h"

void appendRun(QList<ColoredRun>& runs, const QString& text, const QColor& color) {
  // Joining equal neighbours saves a separate draw call and pen change.
  if (!runs.isEmpty() && runs.last().color == color) {
    runs.last().text += text;
  } else {
    runs.append({text, color});
  }
}

QSizeF runsSize(const QList<ColoredRun>& runs, const QFont& font) {
  const QFontMetricsF metrics(font);
  qreal width = 0;
  for (const ColoredRun& run : runs) {
    width += metrics.horizontalAdvance(run.text);
  }
  return {width, metrics.height()};
}

void paintRuns(QPainter& painter, const QList<ColoredRun>& runs, const QFont& font,
               const QPointF& topLeft) {
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setFont(font);
  // The pen sits on the baseline, one ascent below the requested top.
  QPointF pen(topLeft.x(), topLeft.y() + metrics.ascent());
  for (const ColoredRun& run : runs) {
    painter.setPen(run.color);
    drawCachedText(painter, pen, run.text);
    pen.rx() += metrics.horizontalAdvance(run.text);
  }
  painter.restore();
}
