#pragma once
// What a control will show after the key it expects next, painted ahead while nothing
// waits for it. A key's first repaint is what the learner feels: when the key is the
// expected one, that repaint copies these pixels instead of painting shapes and text
// (see banded_paint.h for what painting costs right after a pause).
//
// The owner paints the area the expected key will repaint, exactly as its paint event
// would paint it then, into a picture of its own size at the screen's pixel ratio; it
// keeps what state the picture shows and copies it only when the state on screen is that
// one. The picture is out of date as soon as the control's size, the pixel ratio or the
// theme (palette, skin) change; anything else the painting reads must be covered by
// `clear`.

#include <QPixmap>
#include <QRegion>
#include <QString>

#include <functional>

#include "theme/app_palette.h"

class QEvent;
class QPainter;
class QWidget;

class PreparedFrame {
 public:
  // Paints like a paint event of `context`, clipped to `area`, in widget coordinates.
  using Paint = std::function<void(QPainter&, const QRegion&)>;

  // Asks for `owner` to be sent a request to prepare, once the repaints asked for until
  // now are out (it is posted at their priority, after them). One request at a time.
  void schedule(QWidget& owner);
  // Whether `event` is that request; it is then taken, and the next `schedule` posts again.
  bool takeRequest(const QEvent& event);
  // Paints `area` of `context` with `paint` into the picture, replacing what was prepared.
  void prepare(const QWidget& context, const QRegion& area, const Paint& paint);
  // Whether the picture holds all of `area`, painted for `context` as it is now.
  bool covers(const QWidget& context, const QRegion& area) const;
  // Copies the picture under `area`, which it must cover.
  void draw(QPainter& painter, const QRegion& area) const;
  void clear();

 private:
  QPixmap _pixmap;
  QRegion _area;
  AppPalette _palette;
  QString _skin;
  bool _scheduled = false;
};
