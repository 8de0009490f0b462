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
  refresh();
}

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
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
    _fonts.reset();
    updateGeometry();
  }
  return QWidget::event(event);
}

bool PromptBar::isChinese() const {
  return _session.lesson().mode == PracticeMode::chinese;
}

void PromptBar::setFontName(const QString& fontName) {
  if (fontName != _fontName) {
    _fontName = fontName;
    _fonts.reset();
    update();
  }
}

void PromptBar::setShuangpinTitle(const QString& title) {
  if (title != _shuangpinTitle) {
    _shuangpinTitle = title;
    refresh();
  }
}

QString PromptBar::keyCapLabel() const {
  return _keyCap;
}

QString PromptBar::caption() const {
  return _caption;
}

void PromptBar::refresh() {
  const PracticeUnit* unit = _session.currentUnit();
  const bool finished = _session.finished();
  QString keyCap;
  if (finished) {
    keyCap = QStringLiteral("✓");
  } else if (unit == nullptr) {
    keyCap = QStringLiteral(" ");
  } else if (unit->c() == QStringLiteral(" ")) {
    keyCap = QStringLiteral("␣");
  } else {
    keyCap = unit->c();
  }

  QString caption;
  QString typed;
  QString rest;
  QString hint;
  if (isChinese()) {
    caption = (unit == nullptr || hasNonAscii(unit->c())) ? QStringLiteral("当前字的拼音")
                                                          : QStringLiteral("当前输入");
    const QString req = unit != nullptr && unit->req() ? *unit->req() : QString();
    const qsizetype k = std::min(_session.pinyinBuffer().size(), req.size());
    typed = req.left(k);
    rest = req.mid(k);
    if (k == 0 && req.size() > 1 && req != _preparedSyllable) {
      // The splits the coming keys will show, laid out now rather than on those keys.
      _preparedSyllable = req;
      QStringList splits;
      for (qsizetype i = 1; i < req.size(); ++i) {
        splits << req.left(i) << req.mid(i);
      }
      prepareCachedTexts(fonts().prompt, splits);
    }
    const QString syllable = unit != nullptr ? fullPinyinOf(*unit) : QString();
    if (!_shuangpinTitle.isEmpty() && !syllable.isEmpty() && syllable != req) {
      hint = syllable + QStringLiteral(" · ") + _shuangpinTitle;
    }
  } else {
    caption = QStringLiteral("下一个按键");
    if (unit == nullptr) {
      rest = QStringLiteral(" ");
    } else {
      rest = unit->c() == QStringLiteral(" ") ? QStringLiteral("空格") : unit->c();
    }
    const auto fingerHint = unit != nullptr ? KeyboardLayout::hint(unit->c()) : std::nullopt;
    hint = fingerHint.value_or(QStringLiteral("保持节奏"));
  }
  const QString progressCaption = isChinese() ? QStringLiteral("已完成") : QStringLiteral("进度");
  const QString progressCount = QString::number(_session.typedCount());
  const QString progressTotal = QStringLiteral("/ ") +
                                QString::number(_session.lesson().characterCount()) +
                                (isChinese() ? QStringLiteral(" 字") : QStringLiteral(" 字符"));
  const QString progress = progressCount + QStringLiteral(" ") + progressTotal;
  const bool flash = _session.errorFlash();
  if (keyCap == _keyCap && caption == _caption && typed == _typed && rest == _rest &&
      hint == _hint && progress == _progress && flash == _flash && finished == _finished &&
      progressCaption == _progressCaption) {
    return;
  }
  // A key usually changes the cap and the texts beside it; only the error flash
  // recolours the card's outline.
  const bool capChanged = keyCap != _keyCap || finished != _finished;
  const bool textChanged = caption != _caption || typed != _typed || rest != _rest ||
                           hint != _hint || progress != _progress ||
                           progressCaption != _progressCaption;
  const bool flashChanged = flash != _flash;
  _keyCap = keyCap;
  _caption = caption;
  _typed = typed;
  _rest = rest;
  _hint = hint;
  _progressCaption = progressCaption;
  _progress = progress;
  _progressCount = progressCount;
  _progressTotal = progressTotal;
  _flash = flash;
  if (finished != _finished) {
    for (auto& byGrid : _layers) {
      for (PaintedLayer& layer : byGrid) {
        layer.invalidate();
      }
    }
  }
  _finished = finished;
  const QString name = caption + QStringLiteral("：") + typed + rest;
  if (name != accessibleName()) {
    setAccessibleName(name);
  }
  const QString description = hint.isEmpty() ? progress : hint + QStringLiteral("；") + progress;
  if (description != accessibleDescription()) {
    setAccessibleDescription(description);
  }
  if (flashChanged) {
    update();
    return;
  }
  if (capChanged) {
    update(capRect().toAlignedRect().adjusted(-1, -1, 1, 1));
  }
  if (textChanged) {
    update(textArea());
  }
}

QRectF PromptBar::capRect() const {
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const qreal capSide = std::max(kCapSide, std::min(inner.height(), 56.0));
  return {inner.left(), inner.center().y() - capSide / 2, capSide, capSide};
}

QRect PromptBar::textArea() const {
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const qreal left = capRect().right() + 2;
  return QRectF(left, inner.top(), std::max(0.0, inner.right() - left), inner.height())
      .toAlignedRect()
      .adjusted(0, -1, 1, 1);
}

QSize PromptBar::sizeHint() const {
  const qreal captionHeight = QFontMetricsF(fonts().caption).height();
  const qreal promptHeight = QFontMetricsF(fonts().prompt).height();
  const qreal content = std::max(kCapSide, captionHeight + 2 + promptHeight);
  return {600, static_cast<int>(std::ceil(content + 2 * kPadY))};
}

QSize PromptBar::minimumSizeHint() const {
  return {300, sizeHint().height()};
}

bool PromptBar::capHasGrid() const {
  return isChinese() && startsWithChineseCharacter(_keyCap);
}

void PromptBar::paintEvent(QPaintEvent* event) {
  const AppPalette& palette = AppPalette::of(this);
  const bool capGrid = capHasGrid();
  QPainter painter(this);
  _layers[_flash ? 1 : 0][capGrid ? 1 : 0].draw(
      painter, *this, size(), event->region(),
      [this, capGrid](QPainter& layer) { paintStill(layer, capGrid); });
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect damage = event->rect();
  const QRectF inner = QRectF(rect()).adjusted(kPadX, kPadY, -kPadX, -kPadY);
  const QRectF cap = capRect();
  if (damage.intersects(cap.toAlignedRect().adjusted(-1, -1, 1, 1))) {
    paintKeyCapLabel(painter, cap);
  }
  if (!damage.intersects(textArea())) {
    return;
  }

  // The progress on the right.
  const QFont& captionFont = fonts().caption;
  const QFont& valueFont = fonts().value;
  const qreal captionHeight = QFontMetricsF(captionFont).height();
  painter.setFont(captionFont);
  const qreal captionWidth = cachedTextExtent(painter, _progressCaption).advance;
  painter.setFont(valueFont);
  const CachedTextExtent total = cachedTextExtent(painter, _progressTotal);
  qreal valueWidth = cachedTextExtent(painter, QStringLiteral(" ")).advance + total.advance;
  for (const QChar digit : _progressCount) {
    valueWidth += cachedTextExtent(painter, QString(digit)).advance;
  }
  const qreal progressWidth = std::max(valueWidth, captionWidth);
  const QRectF progressBox(inner.right() - progressWidth, inner.top(), progressWidth, inner.height());
  const QFont& promptFont = fonts().prompt;
  const qreal promptHeight = QFontMetricsF(promptFont).height();
  const qreal blockTop = inner.center().y() - (captionHeight + 2 + promptHeight) / 2;
  painter.setFont(captionFont);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(progressBox.left(), blockTop, progressWidth, captionHeight),
                 Qt::AlignRight | Qt::AlignVCenter, _progressCaption);
  painter.setFont(valueFont);
  painter.setPen(palette.text);
  {
    // On the baseline the whole line would have, centred as one text.
    const qreal valueTop = blockTop + captionHeight + 2;
    const qreal baseline = valueTop + (promptHeight - total.height) / 2 + total.ascent;
    qreal x = progressBox.right() - valueWidth;
    for (const QChar digit : _progressCount) {
      const QString glyph(digit);
      drawCachedText(painter, QPointF(x, baseline), glyph);
      x += cachedTextExtent(painter, glyph).advance;
    }
    drawCachedText(painter, QPointF(progressBox.right() - total.advance, baseline), _progressTotal);
  }

  // The prompt between them.
  const qreal left = cap.right() + 14;
  const qreal right = progressBox.left() - 16;
  painter.setFont(captionFont);
  painter.setPen(palette.textFaint);
  drawCachedText(painter, QRectF(left, blockTop, right - left, captionHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, _caption);
  const qreal promptTop = blockTop + captionHeight + 2;
  painter.setFont(promptFont);
  qreal x = left;
  if (!_typed.isEmpty()) {
    painter.setPen(ThemeTokens::accent());
    drawCachedText(painter, QRectF(x, promptTop, right - x, promptHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, _typed);
    x += cachedTextExtent(painter, _typed).advance;
  }
  painter.setPen(isChinese() ? palette.textMuted : palette.text);
  drawCachedText(painter, QRectF(x, promptTop, right - x, promptHeight),
                 Qt::AlignLeft | Qt::AlignVCenter, _rest);
  x += cachedTextExtent(painter, _rest).advance;
  if (!_hint.isEmpty()) {
    const QFont& hintFont = fonts().hint;
    painter.setFont(hintFont);
    painter.setPen(palette.textMuted);
    const qreal hintLeft = x + 12;
    const qreal room = std::max(0.0, right - hintLeft);
    // Eliding lays the text out again: only a hint too long for its room pays for it.
    const QString shown = cachedTextExtent(painter, _hint).advance <= room
                              ? _hint
                              : QFontMetricsF(hintFont).elidedText(_hint, Qt::ElideRight, room);
    drawCachedText(painter, QRectF(hintLeft, promptTop, room, promptHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, shown);
  }
}

void PromptBar::paintStill(QPainter& painter, bool capGrid) const {
  const AppPalette& palette = AppPalette::of(this);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  paintCard(painter, box, kRadius, palette.card,
            _flash ? withOpacity(ThemeTokens::red(), 0.55) : palette.border, softShadow());

  const QColor accent = ThemeTokens::accent();
  const QRectF capBox = capRect();
  const QRectF cap = capBox.adjusted(0.5, 0.5, -0.5, -0.5);
  if (_finished) {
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

void PromptBar::paintKeyCapLabel(QPainter& painter, const QRectF& box) const {
  const AppPalette& palette = AppPalette::of(this);
  const QColor labelColor = _finished ? palette.text : ThemeTokens::accent();
  painter.setPen(labelColor);
  if (capHasGrid()) {
    const QRectF grid(box.center().x() - 16, box.center().y() - 16, 32, 32);
    painter.setFont(fonts().capCharacter);
    drawCachedText(painter, grid, Qt::AlignCenter | Qt::TextDontClip, _keyCap);
    return;
  }
  painter.setFont(isChinese() ? fonts().capOther : fonts().keyCap);
  drawCachedText(painter, box, Qt::AlignCenter, _keyCap);
}
