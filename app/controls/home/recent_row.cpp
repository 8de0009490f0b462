/*
 * Paints one practice record as a single row, working inwards from both ends: the icon box at the
 * left, the accuracy and then the main figure at the right, and the title over the detail line in
 * whatever width is left between. The record is copied in the constructor and has no setter, so
 * the accessible texts are built just once. figureText() and detailText() serve both those texts
 * and the painting, which keeps them in step.
 */
#include "controls/home/recent_row.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "controls/common/accessible_role.h"
#include "controls/common/figure_texts.h"
#include "controls/home/mode_card.h"
#include "theme/app_palette.h"
#include "theme/formatters.h"
#include "theme/mode_tint.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPaddingX = 12;
constexpr qreal kPaddingY = 9;
constexpr qreal kBox = 30;
constexpr qreal kBoxRadius = 8;
constexpr qreal kIconSize = 12.65;
constexpr qreal kGap = 12;
// A fixed width, so the main figures of rows of equal width end at the same x whatever their
// accuracy.
constexpr qreal kAccuracyBox = 46;

QFont titleFont(const QWidget* w) { return appText(w, 12, {.weight = 500}); }
QFont detailFont(const QWidget* w) { return appText(w, 10); }
QFont figureFont(const QWidget* w) { return appText(w, 12, {.weight = 600}); }
QFont accuracyFont(const QWidget* w) { return appText(w, 11, {.weight = 500}); }

bool isGame(const PracticeRecord& record) {
  return record.mode == PracticeMode::game;
}

}  // namespace

RecentRow::RecentRow(const PracticeRecord& record, QWidget* parent)
    : QWidget(parent), _record(record) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleRole(this, QAccessible::ListItem);
  setAccessibleName(_record.lessonTitle + QStringLiteral("，") + figureText() +
                    QStringLiteral("，正确率 ") + accuracyText(_record.accuracy));
  setAccessibleDescription(detailText());
}

QString RecentRow::figureText() const {
  if (isGame(_record)) {
    // A game record without a score is shown as "0 分".
    return QString::number(_record.score.value_or(0)) + QStringLiteral(" 分");
  }
  return speedText(_record.speed);
}

QColor RecentRow::accuracyColor() const {
  return _record.accuracy >= 95 ? ThemeTokens::green() : ThemeTokens::orange();
}

QString RecentRow::detailText() const {
  // fromMSecsSinceEpoch() takes milliseconds and the record's date is divided by 1000 first, so it
  // counts microseconds: 1700000000123456 becomes 1700000000123.
  return title(_record.mode) + QStringLiteral(" · ") +
         formatRecordDate(QDateTime::fromMSecsSinceEpoch(_record.date / 1000));
}

QSize RecentRow::sizeHint() const {
  // The 2 px between the lines is repeated in paintEvent(); change both together, or the block no
  // longer matches the height asked for.
  const qreal texts = QFontMetricsF(titleFont(this)).height() + 2 +
                      QFontMetricsF(detailFont(this)).height();
  // The taller of icon box and texts decides: with texts of 28 px the box wins and the row is 2 *
  // 9 + 30 = 48 px high.
  return {320, static_cast<int>(std::ceil(2 * kPaddingY + std::max(kBox, texts)))};
}

QSize RecentRow::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

void RecentRow::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(rect()).adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
  const QColor hue = tint(_record.mode);

  const QRectF box(row.left(), row.center().y() - kBox / 2, kBox, kBox);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(hue, 0.12));
  painter.drawRoundedRect(box, kBoxRadius, kBoxRadius);
  drawIcon(painter, box, modeIcon(_record.mode), kIconSize, hue);

  const QRectF accuracy(row.right() - kAccuracyBox, row.top(), kAccuracyBox, row.height());
  painter.setFont(accuracyFont(this));
  painter.setPen(accuracyColor());
  painter.drawText(accuracy, Qt::AlignRight | Qt::AlignVCenter, accuracyText(_record.accuracy));

  const QFont figure = figureFont(this);
  const QString figureLabel = figureText();
  // Rounded up with one pixel to spare, so that the box is never narrower than the measured text:
  // 42.3 gives 44.
  const qreal figureWidth = std::ceil(QFontMetricsF(figure).horizontalAdvance(figureLabel)) + 1;
  const QRectF figureBox(accuracy.left() - figureWidth, row.top(), figureWidth, row.height());
  painter.setFont(figure);
  painter.setPen(isGame(_record) ? ThemeTokens::pink() : palette.text);
  painter.drawText(figureBox, Qt::AlignRight | Qt::AlignVCenter, figureLabel);

  const qreal textLeft = box.right() + kGap;
  // In a 320 px row the accuracy starts at 262, a 44 px figure at 218 and the texts at 54, leaving
  // 218 - 12 - 54 = 152 px. In a very narrow row the difference turns negative and is held at 0.
  const qreal textWidth = std::max<qreal>(0, figureBox.left() - kGap - textLeft);
  const QFontMetricsF titleMetrics(titleFont(this));
  const QFontMetricsF detailMetrics(detailFont(this));
  const qreal textHeight = titleMetrics.height() + 2 + detailMetrics.height();
  const qreal top = row.center().y() - textHeight / 2;
  painter.setFont(titleFont(this));
  painter.setPen(palette.text);
  painter.drawText(QRectF(textLeft, top, textWidth, titleMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(_record.lessonTitle, Qt::ElideRight, textWidth));
  painter.setFont(detailFont(this));
  painter.setPen(palette.textFaint);
  painter.drawText(QRectF(textLeft, top + titleMetrics.height() + 2, textWidth,
                          detailMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   detailMetrics.elidedText(detailText(), Qt::ElideRight, textWidth));
}
