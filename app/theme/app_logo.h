#pragma once
// The application logo ("images/app_logo.png" of the assets), drawn with rounded
// corners in the sidebar and the title bar. When the image is missing a painted
// stand-in in the accent takes its place, so the chrome never shows a hole.

#include <QPixmap>
#include <QRectF>

class QPainter;

// The logo image, decoded once; null when the file is missing.
const QPixmap& appLogo();

void paintAppLogo(QPainter& painter, const QRectF& box, qreal radius);
