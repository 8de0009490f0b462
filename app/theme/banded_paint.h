#pragma once
// Painting a small repaint in horizontal bands. Qt's raster engine hands any fill of
// more than about a hundred spans (an antialiased shape taller than some twenty rows, a
// semi-transparent colour) to its thread pool and waits for it: for the few rows a key
// press or a game frame repaints, waking those threads costs several times the drawing
// itself. Clipping the same painting to bands of at most sixteen rows gives the very
// same pixels (a clip never changes a shape's coverage) without the threads.
//
// Large repaints (most of a screen) keep one pass: there the threads do real work.

#include <QRect>
#include <QRegion>

#include <functional>

class QPainter;

// Calls `paint` once per band of `area` (or once for all of it when it is large), with
// the painter clipped to that band and its state restored afterwards. `paint` gets the
// band, so it can leave out what lies elsewhere.
void paintInBands(QPainter& painter, const QRegion& area,
                  const std::function<void(QPainter&, const QRect&)>& paint);
