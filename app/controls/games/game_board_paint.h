#pragma once
// Painting pieces the four game boards share: capsules and cards on the dark stage,
// the colour a word takes from its seed, text shrunk to fit a width, and the fonts of
// board text (interface faces at the game screen's text scale). Free functions over a
// QPainter; they keep no state.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// The HSV colour with hue `seed` × 360°, for words that carry a random seed.
QColor seedColor(double seed, double saturation, double value);

// A fully rounded capsule with a fill and a border of `borderWidth` inside the box.
void paintCapsule(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& border,
                  qreal borderWidth = 1);
// A rounded box with a fill and a border of `borderWidth` inside the box.
void paintBoardBox(QPainter& painter, const QRectF& box, qreal radius, const QColor& fill,
                   const QColor& border, qreal borderWidth = 1);

// The interface face at `size` for board text, scaled as text is where `context` is.
QFont boardFont(const QWidget* context, qreal size, int weight, bool mono = false);
// `font` made smaller, if needed, so that `text` fits in `width` on one line.
QFont shrunkToFit(QFont font, const QString& text, qreal width);
// The advance of `text` in `font`.
qreal textWidth(const QFont& font, const QString& text);

// `text` drawn in one line centred horizontally on `centerX`, its box's top at `top`.
// Returns the height of the line.
qreal paintCenteredLine(QPainter& painter, const QFont& font, const QColor& color,
                        const QString& text, qreal centerX, qreal top);
