/*
 * Paints a lesson as a card of four stacked rows (title with capsules, subtitle, preview, footer)
 * and puts its main facts into a spoken name. rowsFor() computes the row geometry: sizeHint()
 * takes the height from it, and resizes and font changes store its result in `_rows`, which the
 * paint methods read. Runs drawn from the left return the x at which they end, so the next can
 * follow; the start label is placed from the right edge. Best figures or a mark that are absent
 * are left out of both the drawing and the name.
 */
#include "controls/home/lesson_card.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/figure_texts.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadding = 16;
constexpr qreal kCapsuleGap = 8;
constexpr qreal kCapsulePadX = 7;
constexpr qreal kCapsulePadY = 3;
constexpr qreal kRowGap = 8;
constexpr qreal kFooterGap = 10;
constexpr qreal kPreviewPad = 8;
constexpr qreal kPreviewRadius = 7;
constexpr qreal kCountIcon = 10.35;
constexpr qreal kBoltIcon = 11.5;
constexpr qreal kArrowIcon = 11.5;
constexpr qreal kMarkGap = 6;
constexpr qreal kMarkIcon = 10.35;
constexpr int kPreviewLimit = 46;

// The hover border is a function rather than a colour, so the accent is read whenever it is called
// and not fixed here.
HoverCardStyle lessonCardStyle() {
  return {.radius = 16,
          .hoverBorder = [] { return withOpacity(ThemeTokens::accent(), 0.40); },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.04)), 11, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * 0.09)), 16, QPointF(0, 8)}};
}

QFont titleFont(const QWidget* w) { return appText(w, 14.5, {.weight = 600}); }
QFont capsuleFont(const QWidget* w) { return appText(w, 9.5, {.weight = 600}); }
QFont subtitleFont(const QWidget* w) { return appText(w, 11); }
QFont previewFont(const QWidget* w) { return appText(w, 10.5, {.mono = true}); }
QFont countFont(const QWidget* w) { return appText(w, 10); }
QFont bestFont(const QWidget* w) { return appText(w, 10, {.weight = 500}); }
QFont startFont(const QWidget* w) { return appText(w, 10.5, {.weight = 600}); }

qreal advance(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

// Draws `text` left-aligned and vertically centred in `box`; returns its right end.
qreal drawRun(QPainter& painter, const QRectF& box, const QFont& font, const QColor& color,
              const QString& text) {
  painter.setFont(font);
  painter.setPen(color);
  // Only the left edge, top and height of `box` are used, so callers may pass a width of zero. The
  // text gets its measured width plus one pixel against rounding, and the returned end leaves that
  // pixel out.
  const qreal width = advance(font, text);
  painter.drawText(QRectF(box.left(), box.top(), width + 1, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text);
  return box.left() + width;
}

QString bestText(double speed) {
  return QStringLiteral("最佳 ") + speedText(speed);
}

// Green from 95 %, orange below, as accuracies are shown everywhere.
QColor accuracyHue(double accuracy) {
  return accuracy >= 95 ? ThemeTokens::green() : ThemeTokens::orange();
}

QString countText(const LessonData& lesson) {
  return QString::number(lesson.characterCount()) + QStringLiteral(" 字符");
}

}  // namespace

// Every value other than 1 and 2 falls into the hardest level, 0 and negative numbers included.
// difficultyHue() splits the values the same way; the two must change together, or a label gets
// the wrong colour.
QString difficultyLabel(qint64 difficulty) {
  switch (difficulty) {
    case 1:
      return QStringLiteral("入门");
    case 2:
      return QStringLiteral("进阶");
    default:
      return QStringLiteral("挑战");
  }
}

QColor difficultyHue(qint64 difficulty) {
  switch (difficulty) {
    case 1:
      return ThemeTokens::green();
    case 2:
      return ThemeTokens::orange();
    default:
      return ThemeTokens::pink();
  }
}

QString lessonPreviewText(const LessonData& lesson) {
  const QString preview = lesson.preview();
  // Cuts without an ellipsis. This text goes into the accessible description whole, while
  // paintPreview() shortens it further to the width of the card.
  return preview.size() > kPreviewLimit ? preview.left(kPreviewLimit) : preview;
}

// The lesson must not be null. The preview is built from `_lesson` because the parameter has been
// moved from by then, so `_lesson` has to be declared before `_preview`.
LessonCard::LessonCard(LessonPtr lesson, std::optional<double> bestSpeed, QWidget* parent)
    : HoverCard(lessonCardStyle(), parent),
      _lesson(std::move(lesson)),
      _bestSpeed(bestSpeed),
      _preview(lessonPreviewText(*_lesson)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  describe();
}

// Null `figures` means no best results and no mark. The pointer is read only during construction
// and not kept. The delegated constructor has already described the card without accuracy and
// mark, so describe() runs again once they are set.
LessonCard::LessonCard(LessonPtr lesson, const LessonFigures* figures, QWidget* parent)
    : LessonCard(std::move(lesson), figures ? std::optional(figures->bestSpeed) : std::nullopt,
                 parent) {
  if (figures != nullptr) {
    _bestAccuracy = figures->bestAccuracy;
    _mark = figures->mark();
    describe();
  }
}

// Builds the name from title, difficulty and length, then adds mark, best speed and best accuracy
// where present. The result is a stored string, so whoever changes one of these fields must call
// this again.
void LessonCard::describe() {
  QString name = _lesson->title + QStringLiteral("，") + difficultyLabel(_lesson->difficulty) +
                 QStringLiteral("，") + countText(*_lesson);
  if (_mark != LessonMark::none) {
    name += QStringLiteral("，") + lessonMarkText(_mark);
  }
  if (_bestSpeed) {
    name += QStringLiteral("，最佳速度 ") + speedText(*_bestSpeed);
  }
  if (_bestAccuracy) {
    name += QStringLiteral("，最佳正确率 ") + accuracyText(*_bestAccuracy);
  }
  setAccessibleName(name);
  setAccessibleDescription(_lesson->subtitle + QStringLiteral("。") + _preview);
}

// Stacks the rows from the top, each starting at the bottom of the one before plus a gap. Heights
// come from the fonts and constants alone; `width` affects only how wide the rows are.
LessonCard::Rows LessonCard::rowsFor(qreal width) const {
  Rows rows;
  // Never negative: a width of 20 less 32 of padding gives 0.
  const qreal inner = std::max<qreal>(0, width - 2 * kPadding);
  const qreal capsule = QFontMetricsF(capsuleFont(this)).height() + 2 * kCapsulePadY;
  qreal y = kPadding;
  // As tall as the larger of title and capsule, so neither reaches into the next row.
  rows.title = QRectF(kPadding, y, inner,
                      std::max(QFontMetricsF(titleFont(this)).height(), capsule));
  y = rows.title.bottom() + kRowGap;
  rows.subtitle = QRectF(kPadding, y, inner, QFontMetricsF(subtitleFont(this)).height());
  y = rows.subtitle.bottom() + kRowGap;
  rows.preview =
      QRectF(kPadding, y, inner, QFontMetricsF(previewFont(this)).height() + 2 * kPreviewPad);
  y = rows.preview.bottom() + kFooterGap;
  rows.footer = QRectF(kPadding, y, inner,
                       std::max({QFontMetricsF(startFont(this)).height(),
                                 QFontMetricsF(countFont(this)).height(), kBoltIcon}));
  rows.height = rows.footer.bottom() + kPadding;
  return rows;
}

// The height does not depend on the width, so the one computed for 320 holds for any width the
// layout gives.
QSize LessonCard::sizeHint() const {
  return {320, static_cast<int>(std::ceil(rowsFor(320).height))};
}

// A layout may narrow the card freely, as the long texts are elided, but may not make it lower
// than its rows.
QSize LessonCard::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

void LessonCard::resizeEvent(QResizeEvent* event) {
  // Qt sends a resize before a widget is first shown, so the rows are set before the first paint.
  _rows = rowsFor(width());
  HoverCard::resizeEvent(event);
}

void LessonCard::changeEvent(QEvent* event) {
  // The row heights follow the fonts, and a font change need not bring a resize, so the rows are
  // computed here as well. updateGeometry() makes the layout ask for the new height.
  if (event->type() == QEvent::FontChange) {
    _rows = rowsFor(width());
    updateGeometry();
  }
  HoverCard::changeEvent(event);
}

void LessonCard::paintContent(QPainter& painter) {
  paintTitleRow(painter);
  const AppPalette& palette = AppPalette::of(this);
  const QFont subtitle = subtitleFont(this);
  painter.setFont(subtitle);
  painter.setPen(palette.textMuted);
  painter.drawText(_rows.subtitle, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(subtitle).elidedText(_lesson->subtitle, Qt::ElideRight,
                                                      _rows.subtitle.width()));
  paintPreview(painter);
  paintFooter(painter);
}

void LessonCard::paintTitleRow(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QFont capsuleLabelFont = capsuleFont(this);
  const QString label = difficultyLabel(_lesson->difficulty);
  const QColor hue = difficultyHue(_lesson->difficulty);
  const QSizeF capsule(advance(capsuleLabelFont, label) + 2 * kCapsulePadX,
                       QFontMetricsF(capsuleLabelFont).height() + 2 * kCapsulePadY);

  const QRectF row = _rows.title;
  const QFont title = titleFont(this);
  const qreal mark = markWidth();
  // The title gets what the capsules leave: in a row of 288 with a capsule of 40 and a mark of 60,
  // that is 288 - 8 - 40 - (6 + 60) = 174. Without a mark its gap is not deducted either.
  const QString shown = QFontMetricsF(title).elidedText(
      _lesson->title, Qt::ElideRight,
      std::max<qreal>(0, row.width() - kCapsuleGap - capsule.width() -
                             (mark > 0 ? kMarkGap + mark : 0)));
  const qreal titleEnd = drawRun(painter, row, title, palette.text, shown);

  // The capsule follows the end of the title as drawn, not the right edge of the row, so it stays
  // beside a short title.
  const QRectF box(QPointF(titleEnd + kCapsuleGap, row.center().y() - capsule.height() / 2),
                   capsule);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(hue, 0.12));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(capsuleLabelFont);
  painter.setPen(hue);
  painter.drawText(box, Qt::AlignCenter, label);
  paintMark(painter, box.right() + kMarkGap);
}

// Zero stands for no mark, and both callers test for it. Otherwise the width is icon, gap of 3,
// text and padding on both sides: a text of 30 gives 10.35 + 3 + 30 + 14 = 57.35. paintMark() must
// place its parts with the same numbers.
qreal LessonCard::markWidth() const {
  if (_mark == LessonMark::none) {
    return 0;
  }
  return kMarkIcon + 3 + advance(capsuleFont(this), lessonMarkText(_mark)) + 2 * kCapsulePadX;
}

qreal LessonCard::paintMark(QPainter& painter, qreal left) const {
  const qreal width = markWidth();
  if (width == 0) {
    return 0;
  }
  const QFont font = capsuleFont(this);
  const bool mastered = _mark == LessonMark::mastered;
  const QColor hue = mastered ? ThemeTokens::green() : ThemeTokens::accent();
  const qreal height = QFontMetricsF(font).height() + 2 * kCapsulePadY;
  const QRectF box(left, _rows.title.center().y() - height / 2, width, height);
  // A mastered lesson gets a filled capsule without an outline, other marks an outline without a
  // fill. The inset of half a pixel below keeps the one-pixel outline inside the box.
  painter.setPen(mastered ? Qt::NoPen : QPen(withOpacity(hue, 0.45), 1));
  painter.setBrush(mastered ? withOpacity(hue, 0.14) : Qt::transparent);
  painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), height / 2, height / 2);
  const QRectF icon(box.left() + kCapsulePadX, box.top(), kMarkIcon, box.height());
  drawIcon(painter, icon, mastered ? Icon::check : Icon::history, kMarkIcon, hue);
  drawRun(painter, QRectF(icon.right() + 3, box.top(), 0, box.height()), font, hue,
          lessonMarkText(_mark));
  return width;
}

void LessonCard::paintPreview(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QRectF box = _rows.preview;
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(box, kPreviewRadius, kPreviewRadius);
  const QFont font = previewFont(this);
  const QRectF text = box.adjusted(kPreviewPad, kPreviewPad, -kPreviewPad, -kPreviewPad);
  painter.setFont(font);
  // The colour's own alpha is multiplied in, so a faint text that is already translucent stays so:
  // 0.5 becomes 0.45.
  painter.setPen(withOpacity(palette.textFaint, 0.9 * palette.textFaint.alphaF()));
  painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(_preview, Qt::ElideRight, text.width()));
}

void LessonCard::paintFooter(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QRectF row = _rows.footer;
  drawIcon(painter, QRectF(row.left(), row.top(), kCountIcon, row.height()), Icon::textSize,
           kCountIcon, palette.textFaint);
  qreal x = row.left() + kCountIcon + 5;
  x = drawRun(painter, QRectF(x, row.top(), 0, row.height()), countFont(this), palette.textFaint,
              countText(*_lesson));
  // `x` carries the end of each run to the next. Accuracy is drawn only after a speed, since it
  // takes its place from the end of that run.
  if (_bestSpeed) {
    const QColor teal = ThemeTokens::teal();
    x = drawRun(painter, QRectF(x + 6, row.top(), 0, row.height()), countFont(this),
                withOpacity(palette.textFaint, 0.6), QStringLiteral("·"));
    drawIcon(painter, QRectF(x + 6, row.top(), kBoltIcon, row.height()), Icon::bolt, kBoltIcon,
             teal);
    x = drawRun(painter, QRectF(x + 6 + kBoltIcon + 3, row.top(), 0, row.height()),
                bestFont(this), teal, bestText(*_bestSpeed));
    if (_bestAccuracy) {
      drawRun(painter, QRectF(x + 6, row.top(), 0, row.height()), bestFont(this),
              accuracyHue(*_bestAccuracy), accuracyText(*_bestAccuracy));
    }
  }

  // Label and arrow share one colour, blended between faint and accent by the hover value.
  const QColor start = lerpColor(palette.textFaint, ThemeTokens::accent(), hoverValue());
  const QFont font = startFont(this);
  const QString label = QStringLiteral("开始");
  // Laid out from the right edge: with the row ending at 304 and a label 22 wide, the arrow starts
  // at 292.5 and the label at 266.5.
  const qreal arrowLeft = row.right() - kArrowIcon;
  const qreal labelLeft = arrowLeft - 4 - advance(font, label);
  drawRun(painter, QRectF(labelLeft, row.top(), 0, row.height()), font, start, label);
  drawIcon(painter, QRectF(arrowLeft, row.top(), kArrowIcon, row.height()), Icon::arrowForward,
           kArrowIcon, start);
}
