/*
 * Lays out and paints a dark capsule with an icon, a main text, optional pinyin and an optional
 * combo badge. layout() picks the texts and fonts and measures them; size() returns its total and
 * paint() walks the same pieces from left to right. The gaps and paddings added in layout() must
 * match the steps of x in paint(), or the content no longer fits the box.
 */
#include "controls/games/buffer_capsule.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>

#include <algorithm>

#include "controls/games/game_board_paint.h"
#include "controls/games/pinyin_run_text.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/icons.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPaddingX = 18;
constexpr qreal kPaddingY = 9;
constexpr qreal kGap = 10;
constexpr qreal kIconSize = 18;
constexpr qreal kMinHeight = 46;
constexpr qreal kBadgePaddingX = 8;

}  // namespace

// The measurements of one painting, computed anew on each call and not kept; the badge fields are
// filled only when showsCombo() is true.
struct BufferCapsule::Layout {
  QFont mainFont;
  QString mainText;
  QSizeF mainSize;
  std::optional<PinyinRunText> pinyin;
  QSizeF pinyinSize;
  QFont badgeFont;
  QString badgeText;
  QSizeF badgeSize;
  QSizeF total;
};

bool BufferCapsule::showsWord() const {
  // Both optionals must be set, because layout() dereferences them without a further check.
  return _content.chineseScript && _content.wordText && _content.wordPinyin;
}

BufferCapsule::Layout BufferCapsule::layout(const QWidget* context) const {
  Layout l;
  if (showsWord()) {
    l.mainFont = boardFont(context, 19, 700);
    l.mainText = *_content.wordText;
    // The number of typed characters tells the run how much of the pinyin to mark as entered.
    l.pinyin.emplace(*_content.wordPinyin, static_cast<int>(_content.input.size()), true, 13);
    l.pinyinSize = l.pinyin->size(context);
  } else if (!_content.input.isEmpty()) {
    l.mainFont = boardFont(context, 19, 600, true);
    l.mainText = _content.input;
  } else {
    l.mainFont = boardFont(context, 14, 400);
    l.mainText = _content.hint;
  }
  const QFontMetricsF metrics(l.mainFont);
  l.mainSize = QSizeF(metrics.horizontalAdvance(l.mainText), metrics.height());
  // With a main text 60 wide this is 18 + 18 + 10 + 60 = 106; pinyin 50 wide adds 58, a badge 36
  // wide adds 46, and the right padding brings the total to 228.
  qreal width = kPaddingX + kIconSize + kGap + l.mainSize.width();
  if (l.pinyin)
    width += 8 + l.pinyinSize.width();
  // Without pinyin its size is a default QSizeF with height -1, so the main text's height wins.
  qreal height = std::max(l.mainSize.height(), l.pinyinSize.height());
  if (showsCombo()) {
    l.badgeFont = boardFont(context, 12, 700);
    l.badgeText = QStringLiteral("×") + QString::number(_content.combo);
    const QFontMetricsF badge(l.badgeFont);
    l.badgeSize =
        QSizeF(badge.horizontalAdvance(l.badgeText) + 2 * kBadgePaddingX, badge.height() + 4);
    width += kGap + l.badgeSize.width();
    height = std::max(height, l.badgeSize.height());
  }
  width += kPaddingX;
  // A content height of 24 needs 24 + 18 = 42 and is raised to the minimum of 46.
  l.total = QSizeF(width, std::max(kMinHeight, height + 2 * kPaddingY));
  return l;
}

size_t BufferCapsule::key() const {
  // has_value() is hashed next to each text, so a missing word and an empty one do not give the
  // same input.
  return qHashMulti(0, _content.chineseScript, _content.input, _content.hint,
                    _content.wordText.value_or(QString()), _content.wordText.has_value(),
                    _content.wordPinyin.value_or(QString()), _content.wordPinyin.has_value(),
                    _content.combo);
}

QSizeF BufferCapsule::size(const QWidget* context) const {
  return layout(context).total;
}

QRectF BufferCapsule::paintAbove(QPainter& painter, qreal centerX, qreal bottom,
                                 const QWidget* context) const {
  const QSizeF box = size(context);
  // The anchor is the middle of the bottom edge: a box of 200 by 46 at centre 400 and bottom 684
  // starts at (300, 638).
  const QPointF topLeft(centerX - box.width() / 2, bottom - box.height());
  paint(painter, topLeft, context);
  return {topLeft, box};
}

void BufferCapsule::paint(QPainter& painter, const QPointF& topLeft, const QWidget* context) const {
  const Layout l = layout(context);
  const QRectF box(topLeft, l.total);
  paintCapsule(painter, box, withOpacity(Qt::black, 0.35), withOpacity(Qt::white, 0.10));
  // Every piece is centred on this line, whatever its own height.
  const qreal middle = box.center().y();
  qreal x = box.left() + kPaddingX;
  drawIcon(painter, QRectF(x, middle - kIconSize / 2, kIconSize, kIconSize),
           _content.chineseScript ? Icon::book : Icon::keyboard, kIconSize,
           withOpacity(Qt::white, 0.4));
  x += kIconSize + kGap;

  QColor mainColor = Qt::white;
  // A targeted word stays white, typed letters are yellow and the hint is faint.
  if (!showsWord())
    mainColor = _content.input.isEmpty() ? withOpacity(Qt::white, 0.35) : ThemeTokens::yellow();
  painter.setFont(l.mainFont);
  painter.setPen(mainColor);
  const QFontMetricsF metrics(l.mainFont);
  // Text is drawn from its baseline, so the ascent is added to the top of the centred line.
  drawCachedText(painter, QPointF(x, middle - l.mainSize.height() / 2 + metrics.ascent()),
                 l.mainText);
  x += l.mainSize.width();
  if (l.pinyin) {
    x += 8;
    l.pinyin->paint(painter, QPointF(x, middle - l.pinyinSize.height() / 2), context);
    x += l.pinyinSize.width();
  }
  if (showsCombo()) {
    x += kGap;
    const QRectF badge(x, middle - l.badgeSize.height() / 2, l.badgeSize.width(),
                       l.badgeSize.height());
    paintCapsule(painter, badge, withOpacity(ThemeTokens::pink(), 0.16), Qt::transparent, 0);
    painter.setFont(l.badgeFont);
    painter.setPen(ThemeTokens::pink());
    drawCachedText(painter, badge, Qt::AlignCenter, l.badgeText);
  }
}
