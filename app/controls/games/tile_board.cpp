/*
 * Draws a screen of word tiles with a footer that holds a counter badge and the typing capsule.
 * collectItems measures the footer and prepares the shared fonts, then adds one item per tile and,
 * once a run has begun, the two footer items. A tile's place comes from its slot and the screen
 * size, its colour from its text, and its highlight from the engine's active id and input. Fonts
 * are kept between paints until forgetMeasurements releases them.
 */
#include "controls/games/tile_board.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "controls/games/game_board_paint.h"
#include "controls/games/pinyin_run_text.h"
#include "engine/tile_engine.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kMargin = 22;
constexpr qreal kGap = 12;
constexpr qreal kTileRadius = 14;
constexpr qreal kFooterGap = 16;
constexpr qreal kBadgePaddingX = 14;

}  // namespace

TileBoard::TileBoard(TileEngine& engine, QWidget* parent)
    : GameBoard(engine, QStringLiteral("词块消消乐棋盘"), parent), _engine(engine) {}

TileGridShape TileBoard::gridShape(int screenSize) {
  const int columns = screenSize > 9 ? 4 : 3;
  // Rounds the division up: 7 tiles in 3 columns need 3 rows, 10 tiles in 4 columns also 3. An
  // empty screen still gives 1 row, so cellRect never divides by zero, and 3 rows is the limit.
  const int rows = std::clamp((screenSize + columns - 1) / columns, 1, 3);
  return {columns, rows};
}

int TileBoard::tileColorIndex(const QString& text) {
  qint64 h = 0;
  // Taking the remainder at each step keeps the number positive and far from overflow however long
  // the text is. "ab" gives 97, then 97 * 31 + 98 = 3105, and 3105 % 6 = 3, the pink entry of the
  // palette. The same text therefore has the same index on each screen.
  for (const char32_t codePoint : text.toUcs4()) h = (h * 31 + codePoint) % 2147483648LL;
  return static_cast<int>(h % 6);
}

QColor TileBoard::tileColor(const QString& text) {
  const SkinPrimitives& hues = ThemeTokens::activePrimitives();
  // The order and the six entries go with tileColorIndex: fewer would let the index run past the
  // end, and another order would recolour the tiles.
  const QColor palette[] = {hues.accent, hues.teal,   hues.orange,
                            hues.pink,   hues.indigo, hues.green};
  return palette[tileColorIndex(text)];
}

// The largest sizes a tile uses; paintTile shrinks them for a word that is too wide.
struct TileBoard::TileFonts {
  QFont chinese;
  QFont latin;
};

void TileBoard::measureFooter() {
  _footer = capsuleSize(BufferCapsule(BufferCapsule::Content{})).height() + 2 * kFooterGap;
}

QRectF TileBoard::cellRect(int slot) const {
  const TileGridShape shape = gridShape(_engine.screenSize());
  // _footer is 0 before the first collectItems, so a caller that comes earlier measures the same
  // height here.
  const qreal footer =
      _footer > 0 ? _footer
                  : capsuleSize(BufferCapsule(BufferCapsule::Content{})).height() + 2 * kFooterGap;
  // The footer includes a gap above and below the capsule. Adding one back puts the lower edge of
  // the grid one gap plus a capsule's height above the bottom of the board.
  const QRectF grid(kMargin, kMargin, width() - 2 * kMargin,
                    height() - kMargin - footer + kFooterGap);
  const qreal cellWidth = (grid.width() - (shape.columns - 1) * kGap) / shape.columns;
  // Rows keep a pleasant height on tall boards instead of stretching into towers.
  const qreal cellHeight =
      std::min((grid.height() - (shape.rows - 1) * kGap) / shape.rows, cellWidth * 0.85);
  const qreal gridHeight = shape.rows * cellHeight + (shape.rows - 1) * kGap;
  // When the height limit leaves space over, the rows stay together in the middle. A grid 600 high
  // with two rows of 170 uses 352, so 124 stays free above and below.
  const qreal top = grid.top() + (grid.height() - gridHeight) / 2;
  const int row = slot / shape.columns;
  const int column = slot % shape.columns;
  return {grid.left() + column * (cellWidth + kGap), top + row * (cellHeight + kGap), cellWidth,
          cellHeight};
}

QString TileBoard::badgeText() const {
  return QStringLiteral("第 %1 屏 · 还剩 %2 个")
      .arg(_engine.screenIndex())
      .arg(_engine.remainingOnScreen());
}

void TileBoard::collectItems(Items& items) {
  measureFooter();
  // Built on first use and shared with the tile painters; each holds its own reference, so a reset
  // in forgetMeasurements cannot take the fonts away from a painter that still has them.
  if (!_tileFonts)
    _tileFonts = std::make_shared<const TileFonts>(
        TileFonts{font(38, 700), font(28, 700, true)});
  const std::shared_ptr<const TileFonts> fonts = _tileFonts;
  const std::optional<int> active = _engine.activeID();
  for (const WordTile& tile : _engine.tiles()) {
    // Only the tile with the active id sees the typed count. The others get 0, so a key press
    // changes the values of that one tile's item.
    const int typed = active && *active == tile.id ? static_cast<int>(_engine.input().size()) : 0;
    // The slot, not the place in the list, decides the cell, so a tile does not move when the list
    // around it changes.
    const QRectF box = cellRect(tile.slot);
    addStillItem(
        items, box.adjusted(-2, -2, 2, 2),
        [this, box, tile, typed, fonts](QPainter& painter) {
          paintTile(painter, box, tile, typed, *fonts);
        },
        tile.id, tile.word.text, tile.word.displayPinyin, typed);
  }
  // Before a run the setup panel covers an empty board: no counters under it.
  if (_engine.state() == GameState::ready)
    return;
  const std::optional<GameWord> word = _engine.activeTileWord();
  const BufferCapsule buffer =
      capsule(QStringLiteral("输入任意词块的拼音"), QStringLiteral("敲出任意词块的单词"),
              word ? std::optional(word->text) : std::nullopt,
              word ? std::optional(word->displayPinyin) : std::nullopt);
  const QSizeF bufferSize = capsuleSize(buffer);
  const QFont badgeFont = font(13, 600);
  const QString badge = badgeText();
  // The badge is never taller than the capsule beside it.
  const QSizeF badgeSize(advance(badgeFont, badge) + 2 * kBadgePaddingX,
                         std::min(bufferSize.height(), lineHeight(badgeFont) + 14));
  // Badge and capsule are centred as a pair, 12 apart. With widths of 120 and 280 on a board 800
  // wide the pair takes 412, so the badge starts at 194 and the capsule at 326.
  const qreal total = badgeSize.width() + 12 + bufferSize.width();
  const qreal bottom = height() - kFooterGap;
  const qreal left = width() / 2.0 - total / 2;
  const QRectF badgeBox(left, bottom - bufferSize.height() / 2 - badgeSize.height() / 2,
                        badgeSize.width(), badgeSize.height());
  // The painter captures the finished text instead of asking the engine again, so what it draws is
  // the text the item was given.
  addStillItem(
      items, badgeBox.adjusted(-2, -2, 2, 2),
      [badgeBox, badgeFont, badge](QPainter& painter) {
        const QColor teal = ThemeTokens::teal();
        paintCapsule(painter, badgeBox, withOpacity(teal, 0.16), Qt::transparent, 0);
        painter.setFont(badgeFont);
        painter.setPen(teal);
        drawCachedText(painter, badgeBox, Qt::AlignCenter, badge);
      },
      badge);
  const QPointF bufferTopLeft(badgeBox.right() + 12, bottom - bufferSize.height());
  addStillItem(
      items, QRectF(bufferTopLeft, bufferSize).adjusted(-2, -2, 2, 2),
      [this, buffer, bufferTopLeft](QPainter& painter) {
        buffer.paint(painter, bufferTopLeft, this);
      },
      buffer.key());
}

void TileBoard::paintTile(QPainter& painter, const QRectF& box, const WordTile& tile,
                          int typedCount, const TileFonts& fonts) const {
  const QColor color = tileColor(tile.word.text);
  const bool typing = typedCount > 0;
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, withOpacity(color, typing ? 0.34 : 0.20));
  fill.setColorAt(1, withOpacity(color, typing ? 0.16 : 0.08));
  painter.save();
  painter.setPen(typing ? QPen(ThemeTokens::yellow(), 1.8) : QPen(withOpacity(color, 0.38), 1));
  painter.setBrush(fill);
  // Half the pen's width in both cases, 1.8 and 1, so the outline stays wholly inside the tile's
  // box.
  const qreal inset = typing ? 0.9 : 0.5;
  painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), kTileRadius, kTileRadius);
  painter.restore();

  const GameWord& word = tile.word;
  const qreal inner = box.width() - 24;
  const QFont font = shrunkToFit(word.isChinese ? fonts.chinese : fonts.latin, word.text, inner);
  const qreal textHeight = QFontMetricsF(font).height();
  if (!word.isChinese) {
    paintCenteredLine(painter, font, Qt::white, word.text, box.center().x(),
                      box.center().y() - textHeight / 2);
    return;
  }
  const PinyinRunText pinyin(word.displayPinyin, typedCount, typing, 15);
  const QSizeF pinyinSize = pinyin.size(this);
  const qreal top = box.center().y() - (textHeight + pinyinSize.height()) / 2;
  paintCenteredLine(painter, font, Qt::white, word.text, box.center().x(), top);
  // Pinyin is only scaled down, never up: 150 wide in an inner width of 120 gives 0.8. The lower
  // bound of 1 keeps an empty pinyin from dividing by zero.
  const qreal scale = std::min(1.0, inner / std::max(1.0, pinyinSize.width()));
  painter.save();
  // The origin moves to the top centre of the line before scaling, so a shrunk line stays centred
  // and keeps its distance from the word above.
  painter.translate(box.center().x(), top + textHeight);
  painter.scale(scale, scale);
  pinyin.paint(painter, QPointF(-pinyinSize.width() / 2, 0), this);
  painter.restore();
}

void TileBoard::forgetMeasurements() {
  GameBoard::forgetMeasurements();
  // The next collectItems builds the fonts again in the new look.
  _tileFonts.reset();
}

QString TileBoard::describe() const {
  QStringList words;
  for (const WordTile& tile : _engine.tiles()) words.append(tile.word.text);
  QString summary = badgeText();
  // With no tiles left the summary is just the counter and what has been typed.
  if (!words.isEmpty())
    summary += QStringLiteral("：") + words.join(QStringLiteral("、"));
  return summary + typedSummary();
}
