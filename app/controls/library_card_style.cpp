/*
 * Supplies the hover style and draws the two ends of a card's bottom row. Nothing is kept between
 * calls: the card is passed in for its palette and fonts, the row and hover state by the caller.
 * The speed runs rightwards from a given x, the hint backwards from the row's right edge.
 */
#include "controls/library_card_style.h"

#include <QFontMetricsF>
#include <QPainter>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kArrowSize = 11.5;
constexpr qreal kBoltSize = 11.5;

}  // namespace

HoverCardStyle libraryCardStyle() {
  // The border is a function, so the orange is looked up at each call and not fixed when the style
  // is built.
  return {.radius = 16,
          .hoverBorder = [] { return withOpacity(ThemeTokens::orange(), 0.45); },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.04)), 11, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * 0.09)), 16, QPointF(0, 8)}};
}

void paintStartHint(QPainter& painter, const QWidget& card, const QRectF& row, bool hovered) {
  const QColor ink = hovered ? ThemeTokens::accent() : AppPalette::of(&card).textFaint;
  const QFont font = appText(&card, 10.5, {.weight = 600});
  const QString label = QStringLiteral("开始");
  const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(label);
  const QRectF arrow(row.right() - kArrowSize, row.top(), kArrowSize, row.height());
  drawIcon(painter, arrow, Icon::arrowForward, kArrowSize, ink);
  painter.setFont(font);
  painter.setPen(ink);
  // Placed from the right: in a row ending at 284 the arrow starts at 272.5 and the label ends 4
  // before it, at 268.5. The extra pixel of width keeps rounding from clipping the text.
  painter.drawText(
      QRectF(arrow.left() - 4 - labelWidth - 1, row.top(), labelWidth + 1, row.height()),
      Qt::AlignRight | Qt::AlignVCenter, label);
}

qreal paintBestSpeed(QPainter& painter, const QWidget& card, const QRectF& row, qreal left,
                     const QString& label) {
  const QColor teal = ThemeTokens::teal();
  drawIcon(painter, QRectF(left, row.top(), kBoltSize, row.height()), Icon::bolt, kBoltSize,
           teal);
  left += kBoltSize + 3;
  const QFont font = appText(&card, 10, {.weight = 500});
  const qreal width = QFontMetricsF(font).horizontalAdvance(label);
  painter.setFont(font);
  painter.setPen(teal);
  painter.drawText(QRectF(left, row.top(), width + 1, row.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
  // Leaves out the spare pixel: from left 16 the text starts at 30.5, and a label 50 wide returns
  // 80.5.
  return left + width;
}
