#pragma once
// A picture of what stands still under a control's changing content — a card with its
// shadow, a keyboard at rest, the ruled lines of a row — painted once at the screen's
// pixel ratio and copied rectangle by rectangle on every repaint. A copy is a plain blend
// of pixels: it never wakes the raster engine's thread pool and costs a fraction of
// painting the same shapes again (see banded_paint.h for why that matters on a key press).
//
// The picture is painted again when its size, the pixel ratio or the theme in effect
// changes (the palette and the skin), or after `invalidate` when its owner's content
// changed. Everything the painting reads besides the theme must be covered by
// `invalidate`.

#include <QPixmap>
#include <QRegion>
#include <QString>

#include <functional>

#include "theme/app_palette.h"

class QPainter;
class QWidget;

class PaintedLayer {
 public:
  using Paint = std::function<void(QPainter&)>;

  // Copies the layer's pixels under `area` (in the layer's own coordinates, with its
  // top-left corner at `origin` on the painter) — painting the layer first, at `size`,
  // when it is missing or out of date. `paint` draws into a transparent picture whose
  // coordinates run from (0, 0) to `size`, antialiased.
  void draw(QPainter& painter, const QWidget& context, const QSize& size, const QRegion& area,
            const Paint& paint, const QPoint& origin = {});
  // Brings the picture up to date without drawing it (for a frame that must not pay
  // for it, e.g. before a game's first frame).
  const QPixmap& ensure(const QWidget& context, const QSize& size, const Paint& paint);
  void invalidate() { _pixmap = QPixmap(); }
  bool isValid() const { return !_pixmap.isNull(); }

 private:
  bool isCurrent(const QWidget& context, const QSize& size) const;

  QPixmap _pixmap;
  QSize _size;
  AppPalette _palette;
  QString _skin;
};
