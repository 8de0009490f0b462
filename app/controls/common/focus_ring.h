#pragma once
// The one focus ring of the app's painted controls: a ring in the skin's accent around
// a control's face with a thin line of the card's colour inside it (so that it shows
// on an accent-filled face too), shown only while the control holds the focus and the
// window's last focus change came from the keyboard (so a mouse click leaves no ring
// behind).

#include <QRectF>

class QPainter;
class QWidget;

// Paints the ring inside `box` with corner `radius` when `widget` shows keyboard focus.
void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& box, qreal radius);
