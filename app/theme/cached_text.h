#pragma once
// One line of interface text drawn from a layout kept between paints. A key press or a
// game frame repaints the same few labels again and again (key caps, header figures,
// icons, falling words); QPainter::drawText lays each one out anew — font fallback,
// shaping — every time. These functions place the text exactly where drawText would
// (same pixels) and keep the shaped text per font and string, so a repaint only draws
// glyphs.
//
// Only plain single-line text takes the cached path; anything else (line breaks,
// tabs, wrapping, eliding, mnemonics) is handed to drawText unchanged.

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QFont;
class QPainter;

// Like painter.drawText(box, flags, text) with the painter's font and pen.
void drawCachedText(QPainter& painter, const QRectF& box, int flags, const QString& text);
// Like painter.drawText(baseline, text): the text's baseline starts at `baseline`.
void drawCachedText(QPainter& painter, const QPointF& baseline, const QString& text);

// Like drawCachedText(painter, box, flags, text) for a figure that changes on every key or
// tick ("00:42", "128", "97%"): such a text is new each time, so it is drawn character by
// character from the characters' kept layouts instead of being laid out whole. Digits and
// the signs around them do not kern, so the glyphs land where drawText puts them. Any
// other text takes drawCachedText.
void drawCachedFigure(QPainter& painter, const QRectF& box, int flags, const QString& text);

// The extent of `text` in the painter's font, from the same kept layout (a text measured
// once and drawn often is shaped once): its horizontal advance, and the ascent and height
// of its line (fallback fonts included).
struct CachedTextExtent {
  qreal advance = 0;
  qreal ascent = 0;
  qreal height = 0;
};
CachedTextExtent cachedTextExtent(QPainter& painter, const QString& text);

// Lays out `texts` in `font` ahead of their first drawing, so that the repaint of the
// key that shows one of them only draws glyphs (e.g. every split of the syllable being
// typed, prepared while the previous key's repaint is already on screen).
void prepareCachedTexts(const QFont& font, const QStringList& texts);

// How many laid-out texts are kept (for tests and benchmarks).
int cachedTextCount();
