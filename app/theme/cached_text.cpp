/*
 * Draws short single-line labels from a cache of laid-out text, so that repainting the same label
 * in the same font skips shaping and measuring. The drawing functions first decide whether a text
 * can be placed exactly as drawText would place it, and hand the rest to drawText. Otherwise they
 * fetch the entry, work out its top-left corner from its stored measures and draw it there. The
 * cache is one process-wide table without a lock, so calls must come from one thread at a time.
 */
#include "theme/cached_text.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>

namespace {

// Enough for every label on screen at once; past it the cache starts again rather than
// growing with every word a game ever showed.
constexpr qsizetype kMaxEntries = 4000;

// The pen colour is left out because a static text takes the painter's pen when drawn. The device
// is left out too, so a font must be sized in pixels, or measures taken on one device would be
// reused on another.
struct Key {
  QFont font;
  QString text;
  bool operator==(const Key& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const Key& key, size_t seed = 0) {
  return qHashMulti(seed, key.text, key.font);
}

struct Entry {
  QStaticText text;
  qreal advance = 0;  // the line's horizontal advance, as drawText centres it
  qreal ascent = 0;
  qreal height = 0;  // ascent + descent of the line (fallback fonts included)
  QRectF ink;        // where glyph pixels may fall, relative to the top-left corner
};

QHash<Key, Entry>& cache() {
  static QHash<Key, Entry> entries;
  return entries;
}

// Under a scaled or rotated painter the glyphs are placed differently from drawText's:
// that rare case keeps drawText.
bool isMoveOnly(const QPainter& painter) {
  // The transform types are ordered: none is 0, translate 1, scale 2, so this lets through just
  // the first two.
  return painter.worldTransform().type() <= QTransform::TxTranslate;
}

// Rejects characters that drawText can turn into line breaks, tab stops or mnemonic underlines,
// since an entry holds one plain line.
bool isPlainLine(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n' || u == u'\r' || u == u'\t' || u == u'&' || u == QChar::LineSeparator ||
        u == QChar::ParagraphSeparator) {
      return false;
    }
  }
  return true;
}

const Entry& entryFor(QPainter& painter, const QString& text) {
  QHash<Key, Entry>& entries = cache();
  Key key{painter.font(), text};
  const auto found = entries.constFind(key);
  if (found != entries.cend()) {
    return *found;
  }
  // The test precedes the insertion, so the count never passes the limit: the miss after 4000
  // entries leaves one.
  if (entries.size() >= kMaxEntries) {
    entries.clear();
  }
  Entry entry;
  QTextLayout layout(text, key.font, painter.device());
  QTextOption option;
  // Trailing spaces count towards the advance, so right-aligned or centred text keeps room for
  // them.
  option.setFlags(QTextOption::IncludeTrailingSpaces);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  // Wide enough that a label doesn't wrap, so the one line created holds its whole text.
  line.setLineWidth(1e6);
  layout.endLayout();
  entry.advance = line.horizontalAdvance();
  entry.ascent = line.ascent();
  entry.height = line.ascent() + line.descent();
  entry.text = QStaticText(text);
  entry.text.setTextFormat(Qt::PlainText);
  entry.text.setPerformanceHint(QStaticText::AggressiveCaching);
  // Laid out now rather than at the first draw. The identity transform suits later draws because
  // isMoveOnly admits nothing beyond a shift.
  entry.text.prepare(QTransform(), key.font);
  // The glyphs' own box, with a pixel to spare for antialiasing.
  entry.ink = layout.boundingRect().united(
      QFontMetricsF(key.font, painter.device()).boundingRect(text).translated(0, entry.ascent));
  entry.ink.adjust(-2, -2, 2, 2);
  return *entries.insert(std::move(key), std::move(entry));
}

}  // namespace

void drawCachedText(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  constexpr int kHandled =
      Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine | Qt::TextDontClip;
  if (text.isEmpty()) {
    return;
  }
  // Justify and absolute lie inside the horizontal mask, so the first test alone would let them
  // through.
  if ((flags & ~kHandled) != 0 || (flags & (Qt::AlignJustify | Qt::AlignAbsolute)) != 0 ||
      !isMoveOnly(painter) || !isPlainLine(text) || text.front().isSpace()) {
    painter.drawText(box, flags, text);
    return;
  }
  const Entry& entry = entryFor(painter, text);
  qreal x = box.x();
  if (flags & Qt::AlignRight) {
    x += box.width() - entry.advance;
  } else if (flags & Qt::AlignHCenter) {
    // In a box at x 10, 100 wide, an advance of 40 starts at 40; an advance of 120 starts at 0 and
    // overhangs both sides equally.
    x += (box.width() - entry.advance) / 2;
  }
  qreal y = box.y();
  if (flags & Qt::AlignBottom) {
    y += box.height() - entry.height;
  } else if (flags & Qt::AlignVCenter) {
    y += (box.height() - entry.height) / 2;
  }
  const QPointF origin(x, y);
  // drawText clips to its box; only a text that reaches out of it needs the clip.
  if (!(flags & Qt::TextDontClip) && !box.contains(entry.ink.translated(origin))) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawStaticText(origin, entry.text);
    painter.restore();
    return;
  }
  painter.drawStaticText(origin, entry.text);
}

void drawCachedText(QPainter& painter, const QPointF& baseline, const QString& text) {
  if (text.isEmpty()) {
    return;
  }
  if (!isMoveOnly(painter) || !isPlainLine(text)) {
    painter.drawText(baseline, text);
    return;
  }
  const Entry& entry = entryFor(painter, text);
  // A static text is placed by its top-left corner: baseline 20 with ascent 12 draws from 8.
  painter.drawStaticText(baseline - QPointF(0, entry.ascent), entry.text);
}

// Draws a figure character by character, so a changing counter or clock needs at most 16 entries
// per font (ten digits, six signs) instead of one per value. Other texts go to drawCachedText.
void drawCachedFigure(QPainter& painter, const QRectF& box, int flags, const QString& text) {
  constexpr int kPlaced = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine;
  const auto isFigure = [](QChar c) {
    return (c >= u'0' && c <= u'9') || c == u':' || c == u'%' || c == u'.' || c == u'-' ||
           c == u'/' || c == u'+';
  };
  if (text.isEmpty() || text.size() > 16 || (flags & ~kPlaced) != 0 ||
      (flags & (Qt::AlignJustify | Qt::AlignAbsolute)) != 0 || !isMoveOnly(painter) ||
      !std::all_of(text.cbegin(), text.cend(), isFigure)) {
    drawCachedText(painter, box, flags, text);
    return;
  }
  const Entry* glyphs[16];
  qreal advance = 0;
  qreal height = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    glyphs[i] = &entryFor(painter, QString(text[i]));
    advance += glyphs[i]->advance;
    height = std::max(height, glyphs[i]->height);
  }
  qreal x = box.x();
  if (flags & Qt::AlignRight) {
    x += box.width() - advance;
  } else if (flags & Qt::AlignHCenter) {
    x += (box.width() - advance) / 2;
  }
  qreal y = box.y();
  if (flags & Qt::AlignBottom) {
    y += box.height() - height;
  } else if (flags & Qt::AlignVCenter) {
    y += (box.height() - height) / 2;
  }
  // The clip must be set before the first character is drawn, so one pass joins the ink boxes and
  // a second draws.
  QRectF ink;
  qreal pen = x;
  for (qsizetype i = 0; i < text.size(); ++i) {
    ink |= glyphs[i]->ink.translated(pen, y);
    pen += glyphs[i]->advance;
  }
  const bool clip = !box.contains(ink);
  if (clip) {
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
  }
  pen = x;
  for (qsizetype i = 0; i < text.size(); ++i) {
    painter.drawStaticText(QPointF(pen, y), glyphs[i]->text);
    pen += glyphs[i]->advance;
  }
  if (clip) {
    painter.restore();
  }
}

CachedTextExtent cachedTextExtent(QPainter& painter, const QString& text) {
  if (text.isEmpty()) {
    return {};
  }
  const Entry& entry = entryFor(painter, text);
  return {entry.advance, entry.ascent, entry.height};
}

void prepareCachedTexts(const QFont& font, const QStringList& texts) {
  // A one-pixel image stands in for the screen: the fonts are sized in pixels.
  static QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&device);
  // entryFor takes its font from the painter, so this must precede the loop.
  painter.setFont(font);
  for (const QString& text : texts) {
    if (!text.isEmpty() && isPlainLine(text)) {
      entryFor(painter, text);
    }
  }
}

int cachedTextCount() {
  return static_cast<int>(cache().size());
}
