#pragma once
// The small labels of the charts: a fixed 10.35-pixel interface face (the interface
// text scale does not apply) in the palette's faint text colour, drawn at a point with
// the point taken as the right end, the horizontal centre, the vertical centre or the
// bottom of the text.

#include <QFont>
#include <QPointF>

class QPainter;
class QString;

struct ChartLabelAlign {
  bool alignRight = false;
  bool centerHorizontally = false;
  bool centerVertically = false;
  bool above = false;
};

QFont chartLabelFont();
void drawChartLabel(QPainter& painter, const QString& text, const QPointF& at,
                    const ChartLabelAlign& align);
