/*
 * Turns the engine's falling words and bursts into paint items for the base board, together with
 * the danger line and the typing capsule. collectItems() measures each word, gives its rectangle
 * and the values its look depends on, and passes a closure that paints it later. Word sizes and
 * finished word images are cached, both depending on the shared fonts, so they are dropped
 * together with them. Engine positions are fractions of the board, scaled by width() and height()
 * where they are used.
 */
#include "controls/games/falling_board.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "controls/games/game_board_paint.h"
#include "controls/games/pinyin_run_text.h"
#include "engine/game_engine.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/tokens.h"

namespace {

// wordSize() and paintWordIn() both build on these paddings and dot sizes, so measured and painted
// content stay aligned.
constexpr qreal kPaddingX = 14;
constexpr qreal kPaddingY = 7;
constexpr qreal kDot = 5;
constexpr qreal kDotGap = 8;
constexpr qreal kDash = 7;
constexpr qreal kLineInset = 18;
// A fraction of the board's height, like the words' y.
constexpr qreal kDangerLineY = 0.945;
constexpr qreal kCapsuleBottom = 16;
// Room around a word's image for its antialiased rim and a pinyin run wider than it.
constexpr qreal kImageMargin = 2;

}  // namespace

struct FallingBoard::WordFonts {
  QFont chinese;
  QFont latin;
  QFont points;  // a burst's "+n"
};

FallingBoard::FallingBoard(GameEngine& engine, QWidget* parent)
    : GameBoard(engine, QStringLiteral("落字成词棋盘"), parent), _engine(engine) {}

// Creates the fonts on first use and empties both caches, since old sizes and images belong to
// older fonts. Callers hold the shared pointer, so a paint closure keeps its fonts even after
// forgetMeasurements() resets the member.
std::shared_ptr<const FallingBoard::WordFonts> FallingBoard::wordFonts() const {
  if (!_fonts) {
    _fonts = std::make_shared<const WordFonts>(WordFonts{
        boardFont(this, 25, 600), boardFont(this, 20, 600, true), boardFont(this, 16, 700)});
    _wordSizes.clear();
    _wordImages.clear();
  }
  return _fonts;
}

void FallingBoard::forgetMeasurements() {
  GameBoard::forgetMeasurements();
  _fonts.reset();
  _wordSizes.clear();
  _wordImages.clear();
}

// Does the slow text work before the words fall: it fills the size cache with the level's words
// and draws their characters once.
void FallingBoard::prepareRun() {
  GameBoard::prepareRun();
  const std::shared_ptr<const WordFonts> fonts = wordFonts();
  QString chinese;
  QString latin;
  QString pinyin;
  for (const GameWord& word : _engine.level().words) {
    // Only the fields that wordSize() reads are filled in.
    FallingWord sample;
    sample.text = word.text;
    sample.displayPinyin = word.displayPinyin;
    sample.isChinese = word.isChinese;
    (void)wordSize(sample, *fonts);
    (word.isChinese ? chinese : latin) += word.text;
    pinyin += word.displayPinyin;
  }
  // Drawing each character once renders its glyph into the font's cache; later frames
  // then only copy glyphs.
  QImage scratch(64, 64, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so it is cleared before painting.
  scratch.fill(Qt::transparent);
  QPainter painter(&scratch);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(Qt::white);
  const auto draw = [&painter](const QFont& font, const QString& text) {
    if (text.isEmpty())
      return;
    painter.setFont(font);
    painter.drawText(QPointF(0, 32), text);
  };
  draw(fonts->chinese, chinese);
  draw(fonts->latin, latin);
  draw(boardFont(this, 13, 500, true), pinyin);
  // A burst label is a plus sign and a number, so these eleven characters cover every label.
  draw(fonts->points, QStringLiteral("+0123456789"));
}

QSizeF FallingBoard::wordSize(const FallingWord& word, const WordFonts& fonts) const {
  // The control character marks the script and also parts text from pinyin, so "ab" with "c" and
  // "a" with "bc" get different keys.
  const QString key = word.text + QChar(word.isChinese ? u'\x1f' : u'\x1e') + word.displayPinyin;
  const auto known = _wordSizes.constFind(key);
  if (known != _wordSizes.cend())
    return *known;
  // Bounds the memory; a cleared entry is simply measured again.
  if (_wordSizes.size() > 2000)
    _wordSizes.clear();
  const QFont& font = word.isChinese ? fonts.chinese : fonts.latin;
  const QFontMetricsF metrics(font);
  qreal width = metrics.horizontalAdvance(word.text);
  qreal height = metrics.height();
  // Pinyin stands below the word, so the heights add up while the wider of the two sets the width.
  if (word.isChinese) {
    const QSizeF pinyin = PinyinRunText(word.displayPinyin, 0, false, 13).size(this);
    width = std::max(width, pinyin.width());
    height += pinyin.height();
  }
  // A Chinese word 50 wide and 36 high over pinyin 40 wide and 18 high gives 50 + 5 + 8 + 28 = 91
  // by 36 + 18 + 14 = 68.
  const QSizeF size(width + kDot + kDotGap + 2 * kPaddingX, height + 2 * kPaddingY);
  _wordSizes.insert(key, size);
  return size;
}

QPoint FallingBoard::wordOrigin(const FallingWord& word, const QSizeF& size) const {
  // The engine's position is the word's centre: x = 0.333 on a board 800 wide with a word 91 wide
  // gives 266.4 - 45.5 = 220.9, rounded to 221.
  return {static_cast<int>(std::round(word.x * width() - size.width() / 2)),
          static_cast<int>(std::round(word.y * height() - size.height() / 2))};
}

QRectF FallingBoard::wordBox(const FallingWord& word) const {
  const QSizeF box = wordSize(word, *wordFonts());
  const QPointF centre(word.x * width(), word.y * height());
  // Unlike wordOrigin() this box is not rounded, so it can differ from the painted word by up to
  // half a pixel on each axis.
  return {centre - QPointF(box.width() / 2, box.height() / 2), box};
}

qreal FallingBoard::burstProgress(int burstID) const {
  const auto start = _burstStarts.constFind(burstID);
  // A burst that trackBursts() has not seen yet counts as just begun.
  if (start == _burstStarts.cend())
    return 0;
  return std::clamp((_engine.elapsed() - *start) / kBurstSeconds, 0.0, 1.0);
}

// Builds a new table from the bursts the engine still lists: a known id keeps its start, a new one
// starts now, and ids that are gone drop out.
void FallingBoard::trackBursts() {
  QHash<int, double> starts;
  for (const WordBurst& burst : _engine.bursts())
    starts.insert(burst.id, _burstStarts.value(burst.id, _engine.elapsed()));
  _burstStarts = std::move(starts);
}

void FallingBoard::collectItems(Items& items) {
  // Must come before the burst loop, which reads the start times through burstProgress().
  trackBursts();
  const std::shared_ptr<const WordFonts> fonts = wordFonts();
  const auto active = _engine.activeID();
  const qsizetype typedLength = _engine.input().size();
  for (const FallingWord& word : _engine.fallingWords()) {
    const QSizeF size = wordSize(word, *fonts);
    // Only the targeted word shows typing progress; the others are painted with 0 typed
    // characters.
    const int typed = active && *active == word.id ? static_cast<int>(typedLength) : 0;
    const bool danger = word.y > kDangerY;
    // The word's image, with its margin for the rim and a pinyin run wider than the
    // capsule, and the pixel its size rounds up to.
    const QRectF image(QPointF(wordOrigin(word, size)) - QPointF(kImageMargin, kImageMargin),
                       size + QSizeF(2 * kImageMargin + 1, 2 * kImageMargin + 1));
    addItem(
        items, image,
        [this, word, size, typed, fonts](QPainter& painter) {
          paintWord(painter, word, size, typed, *fonts);
        },
        word.id, word.text, word.displayPinyin, word.seed, typed, danger);
  }
  const QEasingCurve ease(QEasingCurve::OutCubic);
  for (const WordBurst& burst : _engine.bursts()) {
    // The ease runs fast at first and slows down: half of the time gives 1 - 0.5³ = 0.875 of the
    // way.
    const qreal t = ease.valueForProgress(burstProgress(burst.id));
    // A finished burst is fully transparent, so it gets no item even while the engine still lists
    // it.
    if (t >= 1)
      continue;
    const QPointF centre(burst.x * width(), burst.y * height());
    // Ring and particles reach 60 px around the centre, the points label 80 px above it.
    const QRectF bounds(centre - QPointF(90, 90), QSizeF(180, 160));
    addItem(
        items, bounds, [this, burst, t](QPainter& painter) { paintBurst(painter, burst, t); },
        burst.id, burst.seed, burst.points, t);
  }
  // The half pixel centres a 1-pixel pen on one pixel row: a height of 800 gives 756.5.
  // paintDangerLine() repeats this formula, and the two must agree for the line to lie inside its
  // item.
  const qreal lineY = std::round(kDangerLineY * height()) + 0.5;
  addStillItem(items, QRectF(kLineInset - 2, lineY - 2, width() - 2 * kLineInset + 4, 4),
               [this](QPainter& painter) { paintDangerLine(painter); });
  // Outside of play nothing is typed into the board, so the capsule is left out.
  if (_engine.state() == GameState::playing) {
    const std::optional<FallingWord> target = _engine.activeWord();
    const BufferCapsule buffer =
        capsule(QStringLiteral("输入词语的拼音"), QStringLiteral("输入单词的首字母"),
                target ? std::optional(target->text) : std::nullopt,
                target ? std::optional(target->displayPinyin) : std::nullopt);
    const QSizeF size = capsuleSize(buffer);
    const qreal bottom = height() - kCapsuleBottom;
    // This is the box paintAbove() works out from the same centre and bottom; the item adds 2
    // pixels on each side for the antialiased rim.
    const QRectF box(width() / 2.0 - size.width() / 2, bottom - size.height(), size.width(),
                     size.height());
    addStillItem(
        items, box.adjusted(-2, -2, 2, 2),
        [this, buffer, bottom](QPainter& painter) {
          buffer.paintAbove(painter, width() / 2.0, bottom, this);
        },
        buffer.key());
  }
}

// Paints a word through a cached image, so that a falling word costs one pixmap copy per frame and
// is redrawn only when its look changes.
void FallingBoard::paintWord(QPainter& painter, const FallingWord& word, const QSizeF& size,
                             int typed, const WordFonts& fonts) const {
  const bool danger = word.y > kDangerY;
  const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
  // The position is left out because the image moves unchanged; the device ratio and the red are
  // included because both are baked into the pixels.
  const size_t key = qHashMulti(0, word.text, word.isChinese, word.displayPinyin, typed, danger,
                                word.seed, ratio, ThemeTokens::red().rgba());
  QPixmap image = _wordImages.value(key);
  // A missing key yields a null pixmap, which stands for "not painted yet".
  if (image.isNull()) {
    if (_wordImages.size() > 300)
      _wordImages.clear();
    const QSizeF logical = size + QSizeF(2 * kImageMargin, 2 * kImageMargin);
    // toSize() rounds to the nearest pixel and may cut a fraction: 95.5 at a ratio of 1.5 is
    // 143.25, rounded to 143, and the extra pixel makes it 144.
    image = QPixmap((logical * ratio).toSize() + QSize(1, 1));
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter imagePainter(&image);
    imagePainter.setRenderHint(QPainter::Antialiasing);
    imagePainter.setRenderHint(QPainter::TextAntialiasing);
    paintWordIn(imagePainter, word, QRectF(QPointF(kImageMargin, kImageMargin), size), typed,
                danger, fonts);
    // Painting has to end before the pixmap is shared with the cache and drawn.
    imagePainter.end();
    _wordImages.insert(key, image);
  }
  // Whole pixels: the copy is then a plain blit.
  painter.drawPixmap(QPointF(wordOrigin(word, size)) - QPointF(kImageMargin, kImageMargin), image);
}

// Paints into the image's own coordinates, with `box` inset by the margin; wordSize() must have
// given the box its size.
void FallingBoard::paintWordIn(QPainter& painter, const FallingWord& word, const QRectF& box,
                               int typed, bool danger, const WordFonts& fonts) const {
  const QColor red = ThemeTokens::red();
  paintCapsule(painter, box, danger ? withOpacity(red, 0.22) : withOpacity(Qt::black, 0.35),
               danger ? withOpacity(red, 0.70) : withOpacity(Qt::white, 0.12));

  const QFont& font = word.isChinese ? fonts.chinese : fonts.latin;
  const QFontMetricsF metrics(font);
  const qreal contentLeft = box.left() + kPaddingX + kDot + kDotGap;
  const qreal textTop = box.top() + kPaddingY;
  painter.setPen(Qt::NoPen);
  painter.setBrush(seedColor(word.seed, 0.55, 0.95));
  // The dot is centred on the line of the word itself, not on the whole capsule with its pinyin.
  painter.drawEllipse(QPointF(box.left() + kPaddingX + kDot / 2, textTop + metrics.height() / 2),
                      kDot / 2, kDot / 2);
  // Undoes the additions of wordSize() and leaves the wider of word and pinyin; each is centred in
  // it on its own.
  const qreal contentWidth = box.width() - 2 * kPaddingX - kDot - kDotGap;
  painter.setFont(font);
  painter.setPen(Qt::white);
  const qreal textWidth = metrics.horizontalAdvance(word.text);
  drawCachedText(painter,
                 QPointF(contentLeft + (contentWidth - textWidth) / 2, textTop + metrics.ascent()),
                 word.text);
  if (word.isChinese) {
    const PinyinRunText pinyin(word.displayPinyin, typed, typed > 0, 13);
    const qreal pinyinWidth = pinyin.size(this).width();
    pinyin.paint(
        painter,
        QPointF(contentLeft + (contentWidth - pinyinWidth) / 2, textTop + metrics.height()), this);
  }
}

// Paints one moment of a burst for an eased progress t from 0 to 1, with everything fading as it
// moves outwards.
void FallingBoard::paintBurst(QPainter& painter, const WordBurst& burst, qreal t) const {
  const qreal opacity = std::clamp(1.0 - t, 0.0, 1.0);
  if (opacity <= 0)
    return;
  const QPointF centre(burst.x * width(), burst.y * height());
  painter.save();
  painter.setOpacity(opacity);
  // The radius grows from 7.5 at t = 0 to 39 at t = 1.
  const qreal ring = 15 * (0.5 + 2.1 * t);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withOpacity(seedColor(burst.seed, 0.55, 1.0), 0.75), 2));
  painter.drawEllipse(centre, ring, ring);

  painter.setPen(Qt::NoPen);
  painter.setBrush(seedColor(burst.seed, 0.62, 1.0));
  // Particles travel from 4 to 54 pixels from the centre while shrinking to 0.3 of their size, so
  // the larger ones end at 54.9 and stay inside the item's bounds.
  const qreal distance = 4 + 50 * t;
  const qreal shrink = 1 - 0.7 * t;
  for (int k = 0; k < 12; ++k) {
    // Twelve steps of 30 degrees close the circle, with large and small particles alternating.
    const qreal angle = k * std::numbers::pi / 6.0;
    const qreal radius = (k % 2 == 0 ? 3.0 : 2.0) * shrink;
    painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * distance, radius,
                        radius);
  }
  // The label rises from 12 to 46 pixels above the centre.
  paintCenteredLine(painter, wordFonts()->points, ThemeTokens::yellow(),
                    QStringLiteral("+") + QString::number(burst.points), centre.x(),
                    centre.y() - 12 - 34 * t);
  painter.restore();
}

void FallingBoard::paintDangerLine(QPainter& painter) const {
  QPen pen(withOpacity(ThemeTokens::red(), 0.35), 1);
  // Dash lengths are in units of the pen's width, which is 1 here, so they equal pixels. The flat
  // cap keeps the dashes from growing into the gaps.
  pen.setDashPattern({kDash, kDash});
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  const qreal y = std::round(kDangerLineY * height()) + 0.5;
  painter.drawLine(QPointF(kLineInset, y), QPointF(width() - kLineInset, y));
}

// Puts the board into words: the falling texts in the engine's order, followed by the summary of
// what is typed, or a fixed sentence when no word is falling.
QString FallingBoard::describe() const {
  QStringList words;
  for (const FallingWord& word : _engine.fallingWords()) words.append(word.text);
  if (words.isEmpty())
    return QStringLiteral("棋盘上没有词语");
  return QStringLiteral("下落中的词语：") + words.join(QStringLiteral("、")) + typedSummary();
}
