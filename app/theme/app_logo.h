#pragma once
// The application logo ("images/app_logo.png" of the assets), drawn with rounded
// corners in the sidebar and the title bar. When the image is missing a painted
// stand-in in the accent takes its place, so the chrome never shows a hole.

#include <QPixmap>
#include <QRectF>

class QPainter;

// The logo image as the file holds it, decoded on each call (the window icon takes it
// once); null when the file is missing.
QPixmap appLogo();

// Draws the logo filling `box`, its corners rounded by `radius`. The logo is scaled and
// rounded once for each size it is drawn at, and only that is kept.
void paintAppLogo(QPainter& painter, const QRectF& box, qreal radius);
