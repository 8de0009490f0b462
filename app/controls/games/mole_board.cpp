#include "controls/games/mole_board.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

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

qreal MoleBoard::capsuleBand() const {
  return BufferCapsule(BufferCapsule::Content{}).size(this).height() + 2 * 16;
}

QRectF MoleBoard::cellRect(int hole) const {
  const qreal band = _band > 0 ? _band : capsuleBand();
  const QRectF field(kMargin, kMargin, width() - 2 * kMargin, height() - kMargin - band);
  const qreal cellWidth = (field.width() - 2 * kCellGap) / 3;
  const qreal cellHeight = (field.height() - 2 * kCellGap) / 3;
  const int row = hole / 3;
  const int column = hole % 3;
  return {field.left() + column * (cellWidth + kCellGap),
          field.top() + row * (cellHeight + kCellGap), cellWidth, cellHeight};
}

QColor MoleBoard::urgencyColor(double progress) {
  if (progress >= 0.6)
    return ThemeTokens::teal();
  if (progress >= 0.3)
    return ThemeTokens::orange();
  return ThemeTokens::red();
}

void MoleBoard::paintBoard(QPainter& painter) {
  _band = capsuleBand();
  const std::optional<MoleWord> active = _engine.activeMole();
  for (int hole = 0; hole < MoleEngine::kHoles; ++hole) {
    const MoleWord* mole = nullptr;
    for (const MoleWord& candidate : _engine.moles()) {
      if (candidate.hole == hole)
        mole = &candidate;
    }
    paintSlot(painter, cellRect(hole), mole, mole != nullptr && active && active->id == mole->id);
  }
  if (_engine.state() == GameState::ready)
    return;
  capsule(QStringLiteral("输入地鼠词语的拼音"), QStringLiteral("敲出地鼠的单词"),
          active ? std::optional(active->word.text) : std::nullopt,
          active ? std::optional(active->word.displayPinyin) : std::nullopt)
      .paintAbove(painter, width() / 2.0, height() - 16, this);
}

void MoleBoard::paintSlot(QPainter& painter, const QRectF& cell, const MoleWord* mole,
                          bool active) const {
  const QRectF hole(cell.left() + kHoleInset, cell.bottom() - kHoleBottom - kHoleHeight,
                    cell.width() - 2 * kHoleInset, kHoleHeight);
  paintBoxShadow(painter, hole, kHoleHeight / 2,
                 BoxShadow{withOpacity(Qt::black, 0.45), 10, QPointF(0, 4)});
  paintCapsule(painter, hole, kHole, withOpacity(Qt::white, 0.08));
  if (mole == nullptr)
    return;
  paintCard(painter, cell, *mole, active);
}

void MoleBoard::paintCard(QPainter& painter, const QRectF& cell, const MoleWord& mole,
                          bool active) const {
  const GameWord& word = mole.word;
  const qreal inner = cell.width() - 2 * kCardInset - 20;
  const QFont textFont = shrunkToFit(
      boardFont(this, word.isChinese ? 26 : 21, 700, !word.isChinese), word.text, inner);
  const qreal textHeight = QFontMetricsF(textFont).height();
  QFont pinyinFont;
  qreal pinyinHeight = 0;
  if (word.isChinese) {
    pinyinFont = shrunkToFit(boardFont(this, 13, 400, true), word.displayPinyin, inner);
    pinyinHeight = QFontMetricsF(pinyinFont).height();
  }
  const qreal content = textHeight + pinyinHeight + 8 + kBar;
  const qreal bottom = cell.bottom() - kCardBottom;
  const qreal cardHeight = std::min(content + 2 * kCardPadding, bottom - cell.top());
  const QRectF box(cell.left() + kCardInset, bottom - cardHeight, cell.width() - 2 * kCardInset,
                   cardHeight);
  const double progress = mole.progress();
  const QColor teal = ThemeTokens::teal();
  if (active) {
    paintBoardBox(painter, box, kCardRadius, withOpacity(teal, 0.20), teal, 1.6);
  } else {
    paintBoardBox(
        painter, box, kCardRadius, kCardFill,
        progress < 0.3 ? withOpacity(ThemeTokens::red(), 0.55) : withOpacity(Qt::white, 0.12));
  }
  qreal top = box.center().y() - content / 2;
  paintCenteredLine(painter, textFont, Qt::white, word.text, box.center().x(), top);
  top += textHeight;
  if (word.isChinese) {
    paintCenteredLine(painter, pinyinFont, withOpacity(Qt::white, 0.55), word.displayPinyin,
                      box.center().x(), top);
    top += pinyinHeight;
  }
  top += 8;
  const qreal barWidth = std::min(inner, 120.0 + box.width() * 0.2);
  const QRectF track(box.center().x() - barWidth / 2, top, barWidth, kBar);
  paintCapsule(painter, track, withOpacity(Qt::white, 0.10), Qt::transparent, 0);
  paintCapsule(painter, QRectF(track.topLeft(), QSizeF(track.width() * progress, kBar)),
               urgencyColor(progress), Qt::transparent, 0);
}

QString MoleBoard::describe() const {
  QStringList moles;
  for (const MoleWord& mole : _engine.moles())
    moles.append(QStringLiteral("第 %1 个洞：%2").arg(mole.hole + 1).arg(mole.word.text));
  if (moles.isEmpty())
    return QStringLiteral("洞里没有地鼠");
  return QStringLiteral("冒头的地鼠：") + moles.join(QStringLiteral("，")) + typedSummary();
}
