/*
 * Draws the card that tells the learner what to type next: a key cap on the left, the prompt with
 * its hint beside it and the progress on the right. refresh() reads the session into a snapshot,
 * compares it with the last one and asks for a repaint of just the parts that differ, so it has to
 * run after each change of the session. Painting lays the texts over a kept background. In a
 * pinyin syllable the picture after the next right letter is painted ahead, and paintEvent() uses
 * it if the next snapshot turns out to be the expected one.
 */
#include "controls/practice/prompt_bar.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/card_painter.h"
#include "controls/practice/tian_zi_ge_painter.h"
#include "data/shuangpin/shuangpin_lesson.h"
#include "engine/typing_session.h"
#include "models/keyboard_variant.h"
#include "theme/app_palette.h"
#include "theme/cached_text.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kRadius = 15;
constexpr qreal kPadX = 16;
constexpr qreal kPadY = 12;
constexpr qreal kCapSide = 42;

bool startsWithChineseCharacter(const QString& text) {
  if (text.isEmpty()) {
    return false;
  }
  // Read as a whole code point, so that a surrogate pair is not judged by its first half. The two
  // ranges are the basic CJK ideographs and Extension A; letters, punctuation and the later
  // extensions answer false.
  const char32_t first = text.toUcs4().value(0);
  return (first >= 0x4E00 && first <= 0x9FFF) || (first >= 0x3400 && first <= 0x4DBF);
}

bool hasNonAscii(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 127; });
}

BoxShadow softShadow() {
  return {QColor(0, 0, 0, qRound(255 * 0.035)), 12, QPointF(0, 4)};
}

}  // namespace

PromptBar::PromptBar(const TypingSession& session, QWidget* parent)
    : QWidget(parent), _session(session) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Qt no longer clears the widget before a paint, so paintStill() has to cover each pixel, the
  // corners outside the rounded card included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  refresh();
}

// Builds the fonts on first use and keeps them until a polish, a font change or a new practice
// font drops them; a reference taken from here is good until then. The values are given by
// position, so their order must match the fields of Fonts.
const PromptBar::Fonts& PromptBar::fonts() const {
  if (!_fonts) {
    _fonts = Fonts{appText(this, 10),
                   appText(this, 13, {.weight = 600}),
                   appText(this, 17, {.weight = 600, .mono = true}),
                   appText(this, 11, {.weight = 500}),
                   appText(this, 19, {.weight = 700}),
                   kaiText(25, _fontName),
                   kaiText(19, _fontName, 700)};
  }
  return *_fonts;
}

bool PromptBar::event(QEvent* event) {
  // The request that refresh() scheduled comes back as an event, once the repaint asked for before
  // it has had its turn.
  if (_prepared.takeRequest(*event)) {
    prepareNextLetter();
    return true;
  }
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
    // The constructor's refresh() may already have built fonts before the widget was polished. The
    // height hint is made from font heights, so the layout has to ask again too.
    _fonts.reset();
    _prepared.clear();
    updateGeometry();
  }
  return QWidget::event(event);
}

// An empty box means that the place of the letters is unknown: until the next paint sets it,
// refresh() repaints the whole text area and nothing is painted ahead.
void PromptBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The letters move with the progress on the right.
  _promptBox = QRectF();
}

bool PromptBar::isChinese() const {
  return _session.lesson().mode == PracticeMode::chinese;
}

void PromptBar::setFontName(const QString& fontName) {
  if (fontName != _fontName) {
    _fontName = fontName;
    _fonts.reset();
    _prepared.clear();
    update();
  }
}

void PromptBar::setShuangpinTitle(const QString& title) {
  if (title != _shuangpinTitle) {
    _shuangpinTitle = title;
    refresh();
  }
}

// Collects everything the card shows into one value that can be compared. A finished session comes
// before the unit, and a missing unit still gets a blank cap, so the painting code needs no cases
// for them.
PromptBar::Shown PromptBar::read() const {
  const PracticeUnit* unit = _session.currentUnit();
  Shown shown;
  shown.finished = _session.finished();
  shown.flash = _session.errorFlash();
  if (shown.finished) {
    shown.keyCap = QStringLiteral("✓");
  } else if (unit == nullptr) {
    shown.keyCap = QStringLiteral(" ");
  } else if (unit->c() == QStringLiteral(" ")) {
    shown.keyCap = QStringLiteral("␣");
  } else {
    shown.keyCap = unit->c();
  }
  if (isChinese()) {
    shown.caption = (unit == nullptr || hasNonAscii(unit->c())) ? QStringLiteral("当前字的拼音")
                                                                : QStringLiteral("当前输入");
    const QString req = unit != nullptr && unit->req() ? *unit->req() : QString();
    // Only the length of the buffer counts; the letters shown are the required ones. With "zhong"
    // required and two letters in the buffer, "zh" is typed and "ong" is the rest. The smaller
    // size keeps a longer buffer from running past the end.
    const qsizetype k = std::min(_session.pinyinBuffer().size(), req.size());
    shown.typed = req.left(k);
    shown.rest = req.mid(k);
    const QString syllable = unit != nullptr ? fullPinyinOf(*unit) : QString();
    // The full pinyin helps only where the keys differ from it, as when a double-pinyin code
    // stands for the syllable; if both were equal the hint would repeat the prompt.
    if (!_shuangpinTitle.isEmpty() && !syllable.isEmpty() && syllable != req) {
      shown.hint = syllable + QStringLiteral(" · ") + _shuangpinTitle;
    }
  } else {
    shown.caption = QStringLiteral("下一个按键");
    if (unit == nullptr) {
      shown.rest = QStringLiteral(" ");
    } else {
      shown.rest = unit->c() == QStringLiteral(" ") ? QStringLiteral("空格") : unit->c();
    }
    const auto fingerHint = unit != nullptr ? KeyboardLayout::hint(unit->c()) : std::nullopt;
    // No unit, or a key without a finger hint, falls back to the general advice.
    shown.hint = fingerHint.value_or(QStringLiteral("保持节奏"));
  }
  shown.progressCaption = isChinese() ? QStringLiteral("已完成") : QStringLiteral("进度");
  shown.progressCount = QString::number(_session.typedCount());
  shown.progressTotal = QStringLiteral("/ ") + QString::number(_session.lesson().characterCount()) +
                        (isChinese() ? QStringLiteral(" 字") : QStringLiteral(" 字符"));
  return shown;
}

void PromptBar::refresh() {
  const Shown next = read();
  if (next == _shown) {
    return;
  }
  const QString syllable = next.typed + next.rest;
  if (isChinese() && next.typed.isEmpty() && syllable.size() > 1 && syllable != _preparedSyllable) {
    // The splits the coming keys will show, laid out now rather than on those keys.
    _preparedSyllable = syllable;
    QStringList splits;
    // For "hao" this lists "h", "ao", "ha" and "o". The undivided syllable is left out, since it
    // is what the coming repaint shows anyway.
    for (qsizetype i = 1; i < syllable.size(); ++i) {
      splits << syllable.left(i) << syllable.mid(i);
    }
    prepareCachedTexts(fonts().prompt, splits);
  }
  // A key usually changes the cap and the texts beside it; only the error flash
  // recolours the card's outline; inside a syllable a letter only moves from the untyped
  // part to the typed one.
  Shown lettersMoved = _shown;
  lettersMoved.typed = next.typed;
  lettersMoved.rest = next.rest;
  // The old snapshot with the new letters put in equals the new one only if no other field
  // changed. The joined letters must also be the same, as in "h" and "ao" becoming "ha" and "o",
  // because the damage is taken from the box of the last paint.
  const bool onlyLetters =
      lettersMoved == next && syllable == _shown.typed + _shown.rest && !_promptBox.isEmpty();
  // Taken before `_shown` is overwritten. Together the three flags cover each field that read()
  // fills; a field added to Shown has to join one of them, or its change would be stored without a
  // repaint.
  const bool capChanged = next.keyCap != _shown.keyCap || next.finished != _shown.finished;
  const bool textChanged =
      next.caption != _shown.caption || next.typed != _shown.typed || next.rest != _shown.rest ||
      next.hint != _shown.hint || next.progressCount != _shown.progressCount ||
      next.progressTotal != _shown.progressTotal || next.progressCaption != _shown.progressCaption;
  const bool flashChanged = next.flash != _shown.flash;
  // The layers are told apart by flash and grid, not by `finished`, yet the cap's fill and outline
  // depend on it. Without this the old cap colours would stay.
  if (next.finished != _shown.finished) {
    for (auto& byGrid : _layers) {
      for (PaintedLayer& layer : byGrid) {
        layer.invalidate();
      }
    }
  }
  _shown = next;
  const QString name = next.caption + QStringLiteral("：") + syllable;
  if (name != accessibleName()) {
    setAccessibleName(name);
  }
  const QString progress = progressText();
  const QString description =
      next.hint.isEmpty() ? progress : next.hint + QStringLiteral("；") + progress;
  if (description != accessibleDescription()) {
    setAccessibleDescription(description);
  }
  if (flashChanged) {
    update();
  } else if (onlyLetters) {
    update(promptDamage());
  } else {
    if (capChanged) {
      update(capRect().toAlignedRect().adjusted(-1, -1, 1, 1));
    }
    if (textChanged) {
      update(textArea());
    }
  }
  // With a single letter left the next key ends the syllable, and its picture cannot be foretold
  // from the letters here.
  if (isChinese() && next.rest.size() > 1) {
    // Once the repaint just asked for is out.
    _prepared.schedule(*this);
  }
}

// The letters with a small margin for strokes that reach past their advance, cut to the text area
// so that a letter's repaint leaves the cap alone.
QRect PromptBar::promptDamage() const {
  return _promptBox.toAlignedRect().adjusted(-2, -1, 2, 1) & textArea();
}

void PromptBar::prepareNextLetter() {
  Shown expected = _shown;
  // The letter that ends a syllable changes the text first and the whole prompt after.
  if (!isChinese() || expected.finished || expected.flash || expected.rest.size() < 2 ||
      _promptBox.isEmpty() || !isVisible()) {
    return;
  }
  // Plays the next right key on a copy: "h" and "ao" become "ha" and "o", all else unchanged. A
  // wrong key raises a different snapshot, and paintEvent() then paints as usual.
  expected.typed += expected.rest.front();
  expected.rest.remove(0, 1);
  const QRegion area = promptDamage();
  if (expected == _preparedShown && _prepared.covers(*this, area)) {
    return;
  }
  _prepared.prepare(*this, area, [this, &expected](QPainter& painter, const QRegion& region) {
    paintShown(painter, region, expected);
  });
  _preparedShown = expected;
}

QRectF PromptBar::capRect() const {
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // The side follows the inner height between 42 and 56: a height of 50 gives 50, one of 80 gives
  // 56, and one of 30 still gives 42.
  const qreal capSide = std::max(kCapSide, std::min(inner.height(), 56.0));
  return {inner.left(), inner.center().y() - capSide / 2, capSide, capSide};
}

QRect PromptBar::textArea() const {
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  // The cap's repaint reaches 1 pixel past its box and this area starts 2 past it, so a change on
  // one side does not redraw the other.
  const qreal left = capRect().right() + 2;
  return QRectF(left, inner.top(), std::max(0.0, inner.right() - left), inner.height())
      .toAlignedRect()
      .adjusted(0, -1, 1, 1);
}

QSize PromptBar::sizeHint() const {
  const qreal captionHeight = QFontMetricsF(fonts().caption).height();
  const qreal promptHeight = QFontMetricsF(fonts().prompt).height();
  // The same stack that paintShown() centres. A caption of 13 and a prompt of 23 make 38 with the
  // gap, so the cap's 42 decides and the height becomes 66.
  const qreal content = std::max(kCapSide, captionHeight + 2 + promptHeight);
  return {600, static_cast<int>(std::ceil(content + 2 * kPadY))};
}

QSize PromptBar::minimumSizeHint() const {
  return {300, sizeHint().height()};
}

bool PromptBar::capHasGrid(const QString& keyCap) const {
  return isChinese() && startsWithChineseCharacter(keyCap);
}

void PromptBar::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Both tests are needed: the snapshot must be the expected one, and the picture must reach over
  // the whole region, which it does not when more than the letters has to be repainted.
  if (_shown == _preparedShown && _prepared.covers(*this, event->region())) {
    _prepared.draw(painter, event->region());
    return;
  }
  paintShown(painter, event->region(), _shown);
}

void PromptBar::paintShown(QPainter& painter, const QRegion& region, const Shown& shown) {
  const AppPalette& palette = AppPalette::of(this);
  const bool capGrid = capHasGrid(shown.keyCap);
  // One layer for each pair of flash and grid, so that switching the flash on and off can go back
  // to a background already painted.
  _layers[shown.flash ? 1 : 0][capGrid ? 1 : 0].draw(
      painter, *this, size(), region,
      [this, &shown, capGrid](QPainter& layer) { paintStill(layer, shown, capGrid); });
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect damage = region.boundingRect();
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const QRectF cap = capRect();
  if (damage.intersects(cap.toAlignedRect().adjusted(-1, -1, 1, 1))) {
    paintKeyCapLabel(painter, cap, shown);
  }
  if (!damage.intersects(textArea())) {
    return;
  }

  // The progress on the right.
  const QFont& captionFont = fonts().caption;
  const QFont& valueFont = fonts().value;
  const qreal captionHeight = QFontMetricsF(captionFont).height();
  painter.setFont(captionFont);
  const qreal captionWidth = cachedTextExtent(painter, shown.progressCaption).advance;
  painter.setFont(valueFont);
  const CachedTextExtent total = cachedTextExtent(painter, shown.progressTotal);
  qreal valueWidth = cachedTextExtent(painter, QStringLiteral(" ")).advance + total.advance;
  // Measured and drawn digit by digit: the count changes with the typing, and single digits come
  // from the same ten short texts whatever the number is.
  for (const QChar digit : shown.progressCount) {
    valueWidth += cachedTextExtent(painter, QString(digit)).advance;
  }
  // Caption and value both end at the right edge, and the wider one sets the box. When the count
  // gains a digit the box can grow to the left, taking room from the hint.
  const qreal progressWidth = std::max(valueWidth, captionWidth);
  const QRectF progressBox(inner.right() - progressWidth, inner.top(), progressWidth, inner.height());
  const QFont& promptFont = fonts().prompt;
  const qreal promptHeight = QFontMetricsF(promptFont).height();
  const qreal blockTop = inner.center().y() - (captionHeight + 2 + promptHeight) / 2;
  painter.setFont(captionFont);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(progressBox.left(), blockTop, progressWidth, captionHeight),
                 Qt::AlignRight | Qt::AlignVCenter, shown.progressCaption);
  painter.setFont(valueFont);
  painter.setPen(palette.text);
  {
    // On the baseline the whole line would have, centred as one text.
    const qreal valueTop = blockTop + captionHeight + 2;
    const qreal baseline = valueTop + (promptHeight - total.height) / 2 + total.ascent;
    // With digits of 8, a space of 4 and a total of 40, "12" makes 60: the digits start 60 before
    // the right edge and the total 40 before it, which leaves the space between them.
    qreal x = progressBox.right() - valueWidth;
    for (const QChar digit : shown.progressCount) {
      const QString glyph(digit);
      drawCachedText(painter, QPointF(x, baseline), glyph);
      x += cachedTextExtent(painter, glyph).advance;
    }
    drawCachedText(painter, QPointF(progressBox.right() - total.advance, baseline),
                   shown.progressTotal);
  }

  // The prompt between them.
  const qreal left = cap.right() + 14;
  const qreal right = progressBox.left() - 16;
  painter.setFont(captionFont);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(left, blockTop, right - left, captionHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, shown.caption);
  const qreal promptTop = blockTop + captionHeight + 2;
  painter.setFont(promptFont);
  qreal x = left;
  if (!shown.typed.isEmpty()) {
    painter.setPen(ThemeTokens::accent());
    drawCachedText(painter, QRectF(x, promptTop, right - x, promptHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, shown.typed);
    x += cachedTextExtent(painter, shown.typed).advance;
  }
  painter.setPen(isChinese() ? palette.textMuted : palette.text);
  drawCachedText(painter, QRectF(x, promptTop, right - x, promptHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, shown.rest);
  x += cachedTextExtent(painter, shown.rest).advance;
  // Any paint that reaches the text area sets this, the one made ahead included; refresh() and
  // prepareNextLetter() take their damage from it.
  _promptBox = QRectF(left, promptTop, x - left, promptHeight);
  if (!shown.hint.isEmpty()) {
    const QFont& hintFont = fonts().hint;
    painter.setFont(hintFont);
    painter.setPen(palette.textMuted);
    const qreal hintLeft = x + 12;
    // A long prompt can run past the progress box, and the room must not turn negative.
    const qreal room = std::max(0.0, right - hintLeft);
    // Eliding lays the text out again: only a hint too long for its room pays for it.
    const QString hint = cachedTextExtent(painter, shown.hint).advance <= room
                             ? shown.hint
                             : QFontMetricsF(hintFont).elidedText(shown.hint, Qt::ElideRight, room);
    drawCachedText(painter, QRectF(hintLeft, promptTop, room, promptHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, hint);
  }
}

// Paints what stays the same from key to key: page background, card, cap and grid, without any
// text. Whatever it reads from `shown` must either select the layer or invalidate it.
void PromptBar::paintStill(QPainter& painter, const Shown& shown, bool capGrid) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.fillRect(rect(), palette.background);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  paintCard(painter, box, kRadius, palette.card,
            shown.flash ? withOpacity(ThemeTokens::red(), 0.55) : palette.border, softShadow());

  const QColor accent = ThemeTokens::accent();
  const QRectF capBox = capRect();
  const QRectF cap = capBox.adjusted(0.5, 0.5, -0.5, -0.5);
  if (shown.finished) {
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(palette.subtle);
  } else {
    painter.setPen(QPen(withOpacity(accent, 0.5), 1));
    painter.setBrush(withOpacity(accent, 0.12));
  }
  painter.drawRoundedRect(cap, 10, 10);
  if (capGrid) {
    const QRectF grid(capBox.center().x() - 16, capBox.center().y() - 16, 32, 32);
    TianZiGePainter{withOpacity(accent, 0.55), withOpacity(accent, 0.28), std::nullopt, 1}.paint(
        painter, grid);
  }
}

void PromptBar::paintKeyCapLabel(QPainter& painter, const QRectF& box, const Shown& shown) const {
  const AppPalette& palette = AppPalette::of(this);
  const QColor labelColor = shown.finished ? palette.text : ThemeTokens::accent();
  painter.setPen(labelColor);
  if (capHasGrid(shown.keyCap)) {
    // The same square as the grid in paintStill(); if one moves without the other, the character
    // no longer sits on its lines.
    const QRectF grid(box.center().x() - 16, box.center().y() - 16, 32, 32);
    painter.setFont(fonts().capCharacter);
    // A glyph taller than the 32 pixel square is drawn whole rather than cut at its edge.
    drawCachedText(painter, grid, Qt::AlignCenter | Qt::TextDontClip, shown.keyCap);
    return;
  }
  painter.setFont(isChinese() ? fonts().capOther : fonts().keyCap);
  drawCachedText(painter, box, Qt::AlignCenter, shown.keyCap);
}
