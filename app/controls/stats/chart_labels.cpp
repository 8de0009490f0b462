/*
 * Measures a text with the painter's current font and shifts its box around the given point, so
 * callers set the font and pen first.
 */
#include "controls/stats/chart_labels.h"

#include <QFontMetricsF>
#include <QPainter>

#include "theme/text_styles.h"

QFont chartLabelFont() {
  return fontFromStack(interfaceFontStack(), 10.35);
}

void drawChartLabel(QPainter& painter, const QString& text, const QPointF& at,
                    const ChartLabelAlign& align) {
  const QFontMetricsF metrics(painter.font());
  const qreal width = metrics.horizontalAdvance(text);
  const qreal height = metrics.height();
  qreal x = at.x();
  qreal y = at.y();
  // Right alignment wins over centring, as vertical centring does over above. A 30 pixel text
  // right-aligned at x 100 starts at 70.
  if (align.alignRight) {
    x -= width;
  } else if (align.centerHorizontally) {
    x -= width / 2;
  }
  if (align.centerVertically) {
    y -= height / 2;
  } else if (align.above) {
    y -= height;
  }
  painter.drawText(QRectF(x, y, width + 1, height), Qt::AlignLeft | Qt::AlignTop, text);
}
