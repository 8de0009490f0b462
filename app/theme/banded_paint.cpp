#include "theme/banded_paint.h"

#include <QPainter>

#include <algorithm>

namespace {

// Six spans a row at most for a stroked antialiased outline keeps a band under the
// engine's threshold.
constexpr int kBandRows = 8;
// Beyond this many pixels a repaint is no longer a key's or a game frame's.
constexpr qint64 kMaxBandedPixels = 250'000;

}  // namespace

void paintInBands(QPainter& painter, const QRegion& area,
                  const std::function<void(QPainter&, const QRect&)>& paint) {
  const QRect bounds = area.boundingRect();
  if (bounds.isEmpty()) {
    return;
  }
  qint64 pixels = 0;
  for (const QRect& rect : area) {
    pixels += qint64(rect.width()) * rect.height();
  }
  if (pixels > kMaxBandedPixels) {
    paint(painter, bounds);
    return;
  }
  for (const QRect& rect : area) {
    for (int top = rect.top(); top <= rect.bottom(); top += kBandRows) {
      const QRect band(rect.left(), top, rect.width(),
                       std::min(kBandRows, rect.bottom() + 1 - top));
      painter.save();
      painter.setClipRect(band, Qt::IntersectClip);
      paint(painter, band);
      painter.restore();
    }
  }
}
