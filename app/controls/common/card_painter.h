#pragma once
// Paints rounded cards and their soft drop shadows. A shadow is a blurred rounded box
// drawn as nine slices of one small cached pixmap, so a card of any size costs a few
// pixmap blits however many cards a screen shows. UI thread only (the cache is not
// shared between threads).

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

class QPainter;

// A shadow as the designs give it: colour (with its opacity), blur and offset.
struct BoxShadow {
  QColor color;
  qreal blur = 0;
  QPointF offset;

  bool isVisible() const { return color.alpha() > 0; }
};

// How far a shadow reaches beyond the edges of its box, per side.
QMarginsF shadowExtent(const BoxShadow& shadow);

// The shadow of a box with the given corner radius. When `boxIsOpaque`, the part that
// the box itself will cover is not drawn.
void paintBoxShadow(QPainter& painter, const QRectF& box, qreal radius, const BoxShadow& shadow,
                    bool boxIsOpaque = false);

// A rounded box filled with `fill` and, when `border` is not transparent, outlined by
// a 1-pixel line inside the box.
void paintRoundedBox(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
                     const QColor& border = Qt::transparent);

// Shadow plus box, the look of every card.
void paintCard(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
               const QColor& border, const BoxShadow& shadow);

// Number of shadow pixmaps currently cached (for tests and benchmarks).
int cachedShadowCount();
