/*
 * Turns the state of a mole game into a list of paint items and a spoken summary. collectItems
 * first measures the band kept for the typing capsule, then lays out the holes; a hole with a mole
 * also gets a card, a bar track and a bar fill. Card geometry is cached and shared with the
 * painters, which run from captured values. The values given after a painter name what its picture
 * depends on, so they have to change whenever that picture should.
 */
#include "controls/games/mole_board.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/common/card_painter.h"
#include "controls/games/game_board_paint.h"
#include "engine/mole_engine.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kMargin = 20;
constexpr qreal kCellGap = 10;
constexpr qreal kHoleHeight = 32;
constexpr qreal kHoleInset = 16;
constexpr qreal kHoleBottom = 8;
constexpr qreal kCardInset = 8;
constexpr qreal kCardBottom = 22;
constexpr qreal kCardRadius = 13;
constexpr qreal kCardPadding = 14;
constexpr qreal kBar = 4;
const QColor kHole(0x07, 0x0A, 0x14);
const QColor kCardFill(0x18, 0x1D, 0x30);

}  // namespace

MoleBoard::MoleBoard(MoleEngine& engine, QWidget* parent)
    : GameBoard(engine, QStringLiteral("打地鼠棋盘"), parent), _engine(engine) {}

// Measured on a capsule with empty content, with 16 added above and below it. collectItems puts
// the capsule's bottom edge 16 above the board's, so the two numbers belong together.
qreal MoleBoard::capsuleBand() const {
  return capsuleSize(BufferCapsule(BufferCapsule::Content{})).height() + 2 * 16;
}

QRectF MoleBoard::cellRect(int hole) const {
  // _band is 0 until the first collectItems, so an earlier caller gets a fresh measurement instead
  // of a field that runs under the capsule. On a board 660 wide the field is 620 and a cell (620 -
  // 20) / 3 = 200; hole 5 is row 1, column 2, with its left edge at 20 + 2 * 210 = 440.
  const qreal band = _band > 0 ? _band : capsuleBand();
  const QRectF field(kMargin, kMargin, width() - 2 * kMargin, height() - kMargin - band);
  const qreal cellWidth = (field.width() - 2 * kCellGap) / 3;
  const qreal cellHeight = (field.height() - 2 * kCellGap) / 3;
  const int row = hole / 3;
  const int column = hole % 3;
  return {field.left() + column * (cellWidth + kCellGap),
          field.top() + row * (cellHeight + kCellGap), cellWidth, cellHeight};
}

// The lower bound belongs to each colour: exactly 0.6 is still teal and exactly 0.3 still orange.
// The red border of an untargeted card starts below the same 0.3.
QColor MoleBoard::urgencyColor(double progress) {
  if (progress >= 0.6)
    return ThemeTokens::teal();
  if (progress >= 0.3)
    return ThemeTokens::orange();
  return ThemeTokens::red();
}

void MoleBoard::collectItems(Items& items) {
  // Must come before the loop, because cellRect reads it for each hole.
  _band = capsuleBand();
  const std::optional<MoleWord> active = _engine.activeMole();
  for (int hole = 0; hole < MoleEngine::kHoles; ++hole) {
    // The search does not stop at a match, so if two moles named the same hole the later one in
    // the list would be shown.
    const MoleWord* mole = nullptr;
    for (const MoleWord& candidate : _engine.moles()) {
      if (candidate.hole == hole)
        mole = &candidate;
    }
    const QRectF cell = cellRect(hole);
    // The hole's shadow spreads its blur below and beside it.
    addStillItem(items, holeRect(cell).adjusted(-14, -14, 14, 18),
                 [this, cell](QPainter& painter) { paintHole(painter, cell); });
    if (mole == nullptr)
      continue;
    // The painters capture this copy rather than the pointer, so they do not depend on the
    // engine's list staying as it is.
    const MoleWord shown = *mole;
    const bool targeted = active && active->id == mole->id;
    // The card and its time bar are two items: the bar moves every frame, the card
    // only when it is targeted or turns urgent.
    const double progress = shown.progress();
    // One layout serves the card, the track and the fill. Each painter holds its own shared
    // pointer, so the layout outlives a clearing of _layouts.
    const std::shared_ptr<const CardLayout> layout = cardLayout(hole, cell, shown);
    addStillItem(
        items, layout->box.adjusted(-2, -2, 2, 2),
        [this, layout, shown, targeted](QPainter& painter) {
          paintCardBody(painter, *layout, shown, targeted);
        },
        shown.id, shown.word.text, shown.word.displayPinyin, targeted, progress < 0.3);
    // A quarter of a pixel of the bar is the least that shows.
    const qreal filled = std::round(layout->track.width() * progress * 4) / 4;
    // The track stays, the fill shrinks: the track is copied, only the fill is drawn.
    addStillItem(
        items, layout->track.adjusted(-2, -2, 2, 2),
        [layout](QPainter& painter) {
          paintCapsule(painter, layout->track, withOpacity(Qt::white, 0.10), Qt::transparent, 0);
        },
        shown.id);
    // The colour is passed beside the width because progress can cross 0.6 or 0.3 while the
    // rounded width stays the same.
    addItem(
        items, layout->track.adjusted(-2, -2, 2, 2),
        [this, layout, progress](QPainter& painter) {
          paintCardBar(painter, *layout, progress);
        },
        shown.id, filled, urgencyColor(progress).rgba());
  }
  // Before a run the holes are still drawn, but no capsule.
  if (_engine.state() == GameState::ready)
    return;
  const BufferCapsule buffer =
      capsule(QStringLiteral("输入地鼠词语的拼音"), QStringLiteral("敲出地鼠的单词"),
              active ? std::optional(active->word.text) : std::nullopt,
              active ? std::optional(active->word.displayPinyin) : std::nullopt);
  const QSizeF size = capsuleSize(buffer);
  const qreal bottom = height() - 16;
  addStillItem(
      items,
      QRectF(width() / 2.0 - size.width() / 2, bottom - size.height(), size.width(),
             size.height())
          .adjusted(-2, -2, 2, 2),
      [this, buffer, bottom](QPainter& painter) {
        buffer.paintAbove(painter, width() / 2.0, bottom, this);
      },
      buffer.key());
}

// The hole spans from 40 to 8 above the cell's bottom, while a card ends 22 above it. The card
// therefore covers the upper 18 of the hole, which is why the hole's item is added first.
QRectF MoleBoard::holeRect(const QRectF& cell) {
  return {cell.left() + kHoleInset, cell.bottom() - kHoleBottom - kHoleHeight,
          cell.width() - 2 * kHoleInset, kHoleHeight};
}

void MoleBoard::paintHole(QPainter& painter, const QRectF& cell) const {
  const QRectF hole = holeRect(cell);
  paintBoxShadow(painter, hole, kHoleHeight / 2,
                 BoxShadow{withOpacity(Qt::black, 0.45), 10, QPointF(0, 4)});
  paintCapsule(painter, hole, kHole, withOpacity(Qt::white, 0.08));
}

// The cache key holds neither the board's size nor its fonts, so old layouts would be reused after
// a change unless they are dropped here.
void MoleBoard::forgetMeasurements() {
  GameBoard::forgetMeasurements();
  _layouts.clear();
}

std::shared_ptr<const MoleBoard::CardLayout> MoleBoard::cardLayout(int hole, const QRectF& cell,
                                                                   const MoleWord& mole) const {
  const GameWord& word = mole.word;
  // The hole is part of the key because box and track are positions on the board, not offsets
  // within a cell.
  const size_t key = qHashMulti(0, hole, word.text, word.displayPinyin, word.isChinese);
  const auto known = _layouts.constFind(key);
  if (known != _layouts.cend())
    return *known;
  if (_layouts.size() > 500)
    _layouts.clear();
  auto l = std::make_shared<CardLayout>();
  // In a cell 200 wide the box is 184 and the text gets 164, which leaves 10 free on each side
  // inside the box.
  l->inner = cell.width() - 2 * kCardInset - 20;
  l->textFont =
      fitted(font(word.isChinese ? 26 : 21, 700, !word.isChinese), word.text, l->inner);
  l->textHeight = lineHeight(l->textFont);
  if (word.isChinese) {
    l->pinyinFont = fitted(font(13, 400, true), word.displayPinyin, l->inner);
    l->pinyinHeight = lineHeight(l->pinyinFont);
  }
  // pinyinHeight stays 0 for a word that is not Chinese, so the same sum serves both kinds of
  // card.
  l->content = l->textHeight + l->pinyinHeight + 8 + kBar;
  const qreal bottom = cell.bottom() - kCardBottom;
  // The cap keeps a tall card from rising above the top of its cell, into the row over it.
  const qreal cardHeight = std::min(l->content + 2 * kCardPadding, bottom - cell.top());
  l->box = QRectF(cell.left() + kCardInset, bottom - cardHeight, cell.width() - 2 * kCardInset,
                  cardHeight);
  // Follows the same stacking as paintCardBody: content centred in the box, text, pinyin, a gap of
  // 8, then the bar. A change to one has to be made in the other.
  const qreal barTop = l->box.center().y() - l->content / 2 + l->textHeight + l->pinyinHeight + 8;
  // A box 184 wide asks for 120 + 36.8 = 156.8, which fits in 164. A box 134 wide asks for 146.8
  // and is held to its inner width of 114.
  const qreal barWidth = std::min(l->inner, 120.0 + l->box.width() * 0.2);
  l->track = QRectF(l->box.center().x() - barWidth / 2, barTop, barWidth, kBar);
  return *_layouts.insert(key, std::move(l));
}

void MoleBoard::paintCardBody(QPainter& painter, const CardLayout& l, const MoleWord& mole,
                              bool active) const {
  const GameWord& word = mole.word;
  const QRectF& box = l.box;
  const double progress = mole.progress();
  const QColor teal = ThemeTokens::teal();
  if (active) {
    paintBoardBox(painter, box, kCardRadius, withOpacity(teal, 0.20), teal, 1.6);
  } else {
    // Being targeted wins over being urgent, so a targeted card keeps its teal border to the end.
    // The 0.3 here has to match the flag given to the card's item in collectItems, or the border
    // would not change on time.
    paintBoardBox(
        painter, box, kCardRadius, kCardFill,
        progress < 0.3 ? withOpacity(ThemeTokens::red(), 0.55) : withOpacity(Qt::white, 0.12));
  }
  qreal top = box.center().y() - l.content / 2;
  paintCenteredLine(painter, l.textFont, Qt::white, word.text, box.center().x(), top);
  top += l.textHeight;
  if (word.isChinese) {
    paintCenteredLine(painter, l.pinyinFont, withOpacity(Qt::white, 0.55), word.displayPinyin,
                      box.center().x(), top);
  }
}

void MoleBoard::paintCardBar(QPainter& painter, const CardLayout& l, double progress) const {
  // The left end stays fixed and the right end moves in: a track of 160 at progress 0.25 leaves a
  // fill of 40.
  paintCapsule(painter, QRectF(l.track.topLeft(), QSizeF(l.track.width() * progress, kBar)),
               urgencyColor(progress), Qt::transparent, 0);
}

QString MoleBoard::describe() const {
  QStringList moles;
  // Holes count from 0 in the engine and from 1 in the text.
  for (const MoleWord& mole : _engine.moles())
    moles.append(QStringLiteral("第 %1 个洞：%2").arg(mole.hole + 1).arg(mole.word.text));
  if (moles.isEmpty())
    return QStringLiteral("洞里没有地鼠");
  return QStringLiteral("冒头的地鼠：") + moles.join(QStringLiteral("，")) + typedSummary();
}
