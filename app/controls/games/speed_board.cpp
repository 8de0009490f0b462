/*
 * Lays out the board as one centred column: caption, word card, typing capsule and a row of coming
 * words. collectItems measures all the parts first, since the start of the column depends on their
 * total height, then walks down adding one item per part. The paint methods measure again with the
 * same fonts, so their numbers have to agree with those used for the layout. Card sizes are cached
 * by word until forgetMeasurements drops them.
 */
#include "controls/games/speed_board.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

#include "controls/games/game_board_paint.h"
#include "controls/games/pinyin_run_text.h"
#include "controls/games/typed_letter_text.h"
#include "engine/speed_run_engine.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kCardMinWidth = 320;
constexpr qreal kCardRadius = 24;
constexpr qreal kCardPaddingX = 36;
constexpr qreal kCardPaddingY = 26;
constexpr qreal kCaptionGap = 12;
constexpr qreal kCapsuleGap = 22;
constexpr qreal kUpcomingGap = 28;
constexpr qreal kChipPaddingX = 12;
constexpr qreal kChipGap = 8;

constexpr qreal kCaptionSpacing = 1.6;

QFont captionFont(const QWidget* context) {
  QFont font = boardFont(context, 13, 500);
  font.setLetterSpacing(QFont::AbsoluteSpacing, kCaptionSpacing);
  return font;
}

}  // namespace

SpeedBoard::SpeedBoard(SpeedRunEngine& engine, QWidget* parent)
    : GameBoard(engine, QStringLiteral("极速冲浪棋盘"), parent), _engine(engine) {}

QSizeF SpeedBoard::cardSize(const GameWord& word) const {
  // The separator differs between Chinese and other words, and the pinyin is included, so words
  // with the same text but another reading or kind get their own size.
  const QString key = word.text + QChar(word.isChinese ? u'\x1f' : u'\x1e') + word.displayPinyin;
  const auto known = _cardSizes.constFind(key);
  if (known != _cardSizes.cend())
    return *known;
  // Keeps the cache bounded over a long session; a dropped size is simply measured again.
  if (_cardSizes.size() > 2000)
    _cardSizes.clear();
  QSizeF content;
  if (word.isChinese) {
    const QFontMetricsF metrics(boardFont(this, 58, 700));
    // Measured with nothing typed: the typed count picks colours, not letters, so one size holds
    // while the word fills up.
    const QSizeF pinyin = PinyinRunText(word.displayPinyin, 0, false, 22).size(this);
    content = QSizeF(std::max(metrics.horizontalAdvance(word.text), pinyin.width()),
                     metrics.height() + pinyin.height());
  } else {
    content = TypedLetterText(word.text, 0, 50).size(this);
  }
  // Content 100 wide needs 172 with its padding and is raised to 320; content 300 wide gives 372.
  return *_cardSizes.insert(key, QSizeF(std::max(kCardMinWidth, content.width() + 2 * kCardPaddingX),
                                        content.height() + 2 * kCardPaddingY));
}

void SpeedBoard::forgetMeasurements() {
  GameBoard::forgetMeasurements();
  // The sizes come from the fonts, but the key names only the word, so they cannot outlive a
  // change of look.
  _cardSizes.clear();
}

void SpeedBoard::paintCard(QPainter& painter, const QRectF& box, const GameWord& word) const {
  // The soft pink glow under the card.
  const QPointF glowCentre(box.center().x(), box.bottom());
  QRadialGradient glow(glowCentre, box.width() * 0.6);
  glow.setColorAt(0, withOpacity(ThemeTokens::pink(), 0.28));
  glow.setColorAt(1, withOpacity(ThemeTokens::pink(), 0.0));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(glow);
  // The ellipse is centred on the card's bottom edge and drawn before the box, so its upper half
  // lies under the translucent card and the lower half shows beneath it. The save and restore
  // around it keep its brush and missing outline from the drawing that follows.
  painter.drawEllipse(glowCentre, box.width() * 0.6, box.height() * 0.35);
  painter.restore();
  paintBoardBox(painter, box, kCardRadius, withOpacity(Qt::black, 0.32),
                withOpacity(Qt::white, 0.08));

  // Read from the engine at paint time, which is why the card's item in collectItems also passes
  // the input.
  const int typed = static_cast<int>(_engine.input().size());
  if (word.isChinese) {
    const QFont font = boardFont(this, 58, 700);
    const PinyinRunText pinyin(word.displayPinyin, typed, typed > 0, 22);
    const QSizeF pinyinSize = pinyin.size(this);
    const qreal textHeight = QFontMetricsF(font).height();
    // Word and pinyin are centred together as one block, not each on its own.
    const qreal top = box.center().y() - (textHeight + pinyinSize.height()) / 2;
    paintCenteredLine(painter, font, Qt::white, word.text, box.center().x(), top);
    pinyin.paint(painter, QPointF(box.center().x() - pinyinSize.width() / 2, top + textHeight),
                 this);
  } else {
    const TypedLetterText letters(word.text, typed, 50);
    const QSizeF size = letters.size(this);
    letters.paint(painter, box.center() - QPointF(size.width() / 2, size.height() / 2), this);
  }
}

// Has to match what paintUpcoming draws: the 12 is the same as in its chipHeight, on a line of the
// same size and weight. An empty list gives 0, so the gap above the row goes too and the column
// centres without it.
qreal SpeedBoard::upcomingHeight() const {
  if (_engine.upcoming().isEmpty())
    return 0;
  return kUpcomingGap + lineHeight(font(13.5, 600)) + 12;
}

void SpeedBoard::paintUpcoming(QPainter& painter, qreal top) const {
  const QList<GameWord> upcoming = _engine.upcoming();
  const QFont caption = captionFont(this);
  const QString label = QStringLiteral("即将出现");
  const QFont chinese = boardFont(this, 13.5, 600);
  const QFont latin = boardFont(this, 13.5, 600, true);
  const qreal chipHeight = QFontMetricsF(chinese).height() + 12;
  // The whole row is measured before anything is drawn, to find where it starts. A caption of 60
  // with words of 30 and 40 gives 60 + 62 + 72 = 194, so the row begins 97 left of the centre.
  qreal total = textWidth(caption, label);
  for (const GameWord& word : upcoming)
    total += kChipGap + textWidth(word.isChinese ? chinese : latin, word.text) + 2 * kChipPaddingX;
  qreal x = width() / 2.0 - total / 2;
  const QFontMetricsF captionMetrics(caption);
  painter.setFont(caption);
  painter.setPen(withOpacity(Qt::white, 0.35));
  // The point is a text baseline, hence the ascent added to the top of a line centred on the
  // chips' height.
  drawCachedText(
      painter,
      QPointF(x, top + (chipHeight - captionMetrics.height()) / 2 + captionMetrics.ascent()),
      label);
  x += textWidth(caption, label);
  for (const GameWord& word : upcoming) {
    const QFont& font = word.isChinese ? chinese : latin;
    const qreal chipWidth = textWidth(font, word.text) + 2 * kChipPaddingX;
    const QRectF chip(x + kChipGap, top, chipWidth, chipHeight);
    paintCapsule(painter, chip, withOpacity(Qt::white, 0.06), withOpacity(Qt::white, 0.10));
    painter.setFont(font);
    painter.setPen(withOpacity(Qt::white, 0.55));
    drawCachedText(painter, chip, Qt::AlignCenter, word.text);
    // Advances by the same gap and chip width that were summed into total; a difference would push
    // the row off centre.
    x += kChipGap + chipWidth;
  }
}

void SpeedBoard::collectItems(Items& items) {
  const std::optional<GameWord>& current = _engine.current();
  // Without a word there is nothing to measure, so one message fills the board and no other item
  // is added.
  if (!current) {
    addItem(items, rect(), [this](QPainter& painter) {
      paintCenteredLine(painter, boardFont(this, 15, 500), withOpacity(Qt::white, 0.54),
                        QStringLiteral("准备中…"), width() / 2.0,
                        height() / 2.0 - QFontMetricsF(boardFont(this, 15, 500)).height() / 2);
    });
    return;
  }
  const QFont caption = font(13, 500, false, kCaptionSpacing);
  const qreal captionHeight = lineHeight(caption);
  const QSizeF card = cardSize(*current);
  const BufferCapsule buffer =
      capsule(QStringLiteral("输入拼音，拼完自动换词"),
              QStringLiteral("输入完整单词，拼完自动换词"), current->text, current->displayPinyin);
  const QSizeF bufferSize = capsuleSize(buffer);
  const qreal total = captionHeight + kCaptionGap + card.height() + kCapsuleGap +
                      bufferSize.height() + upcomingHeight();
  // A column of 420 on a board 600 high starts at 90. One of 390 on a board 400 high would start
  // at 5 and is moved to 12, so a column that is too tall runs over at the bottom, not the top.
  qreal top = std::max(12.0, (height() - total) / 2);
  const qreal centreX = width() / 2.0;

  const qreal captionTop = top;
  addStillItem(
      items, QRectF(centreX - 100, captionTop - 2, 200, captionHeight + 4),
      [this, caption, centreX, captionTop](QPainter& painter) {
        paintCenteredLine(painter, caption, withOpacity(Qt::white, 0.35),
                          QStringLiteral("当前词语"), centreX, captionTop);
      });
  top += captionHeight + kCaptionGap;
  const QRectF cardBox(centreX - card.width() / 2, top, card.width(), card.height());
  // Captured by value, so the painter keeps the word its box was measured for, even after the
  // engine has moved on to the next.
  const GameWord word = *current;
  // The glow reaches 0.6 of the card's width to each side and 0.35 of its height below.
  const QRectF cardBounds =
      cardBox.united(QRectF(centreX - card.width() * 0.6, cardBox.bottom() - card.height() * 0.35,
                            card.width() * 1.2, card.height() * 0.7))
          .adjusted(-2, -2, 2, 2);
  addStillItem(
      items, cardBounds, [this, cardBox, word](QPainter& painter) {
        paintCard(painter, cardBox, word);
      },
      word.text, word.displayPinyin, word.isChinese, _engine.input());
  top += card.height() + kCapsuleGap;
  const QPointF bufferTopLeft(centreX - bufferSize.width() / 2, top);
  // Only the capsule's key decides here, so the card and the capsule each follow the typing
  // through their own values.
  addStillItem(
      items, QRectF(bufferTopLeft, bufferSize).adjusted(-2, -2, 2, 2),
      [this, buffer, bufferTopLeft](QPainter& painter) {
        buffer.paint(painter, bufferTopLeft, this);
      },
      buffer.key());
  top += bufferSize.height();
  if (!_engine.upcoming().isEmpty()) {
    const qreal upcomingTop = top + kUpcomingGap;
    QStringList texts;
    // The texts are joined with a control character so that "ab", "c" and "a", "bc" do not give
    // the same value.
    for (const GameWord& next : _engine.upcoming()) texts.append(next.text);
    // Spans the full width because the row's own width is only worked out in paintUpcoming. Taking
    // the gap off upcomingHeight leaves the chip height, with 2 to spare above and below.
    addStillItem(
        items, QRectF(0, upcomingTop - 2, width(), upcomingHeight() - kUpcomingGap + 4),
        [this, upcomingTop](QPainter& painter) { paintUpcoming(painter, upcomingTop); },
        texts.join(QChar(0x1F)));
  }
}

QString SpeedBoard::describe() const {
  const std::optional<GameWord>& current = _engine.current();
  if (!current)
    return QStringLiteral("准备中");
  QStringList next;
  for (const GameWord& word : _engine.upcoming()) next.append(word.text);
  QString summary = QStringLiteral("当前词语：") + current->text + typedSummary();
  if (!next.isEmpty())
    summary += QStringLiteral(" · 即将出现：") + next.join(QStringLiteral("、"));
  return summary;
}
