/*
 * Paints a hover-reactive card of fixed height that reports review counts beside a badge. The
 * counts come in through the constructor, and summary() turns them into the sentence used both as
 * the accessible description and as the painted second line, so the two agree. paintContent works
 * inwards from both ends, badge on the left and hint on the right, and gives the text what remains
 * between them.
 */
#include "controls/stats/mistakes_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadding = 16;
constexpr qreal kBadge = 40;
constexpr qreal kBadgeGap = 14;
// 16 * 2 + 40 + 4 = 76 px, which leaves 18 px above and below the centred badge.
constexpr qreal kHeight = kPadding * 2 + kBadge + 4;

// The border colour is a lambda, so the orange token is looked up when the colour is asked for
// rather than fixed at construction.
HoverCardStyle cardStyle() {
  return {.radius = 16,
          .hoverBorder = [] { return withOpacity(ThemeTokens::orange(), 0.45); },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.04)), 11, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * 0.09)), 16, QPointF(0, 8)}};
}

}  // namespace

MistakesCard::MistakesCard(qsizetype chinese, qsizetype english, qint64 learned, QWidget* parent)
    : HoverCard(cardStyle(), parent), _chinese(chinese), _english(english), _learned(learned) {
  setObjectName(QStringLiteral("mistakesCard"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("错题本"));
  setAccessibleDescription(summary());
}

QString MistakesCard::summary() const {
  if (_chinese + _english == 0) {
    return _learned > 0 ? QStringLiteral("错题都复习完了，已掌握 %1 个。").arg(_learned)
                        : QStringLiteral("练习和游戏中敲错的字词会收进这里，方便集中复习。");
  }
  // Only scripts with entries are named, and the return above leaves at least one: 3 Chinese, 0
  // English and 5 learned give "中文 3 个待复习 · 已掌握 5 个".
  QStringList parts;
  if (_chinese > 0)
    parts << QStringLiteral("中文 %1 个").arg(_chinese);
  if (_english > 0)
    parts << QStringLiteral("英文 %1 个").arg(_english);
  QString text = parts.join(QStringLiteral(" · ")) + QStringLiteral("待复习");
  if (_learned > 0)
    text += QStringLiteral(" · 已掌握 %1 个").arg(_learned);
  return text;
}

QSize MistakesCard::sizeHint() const {
  return {660, static_cast<int>(kHeight)};
}

QSize MistakesCard::minimumSizeHint() const {
  return {0, static_cast<int>(kHeight)};
}

void MistakesCard::paintContent(QPainter& painter) {
  const AppPalette& palette = AppPalette::of(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF badge(kPadding, (height() - kBadge) / 2, kBadge, kBadge);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(ThemeTokens::orange(), 0.14));
  painter.drawRoundedRect(badge, 12, 12);
  drawIcon(painter, badge, Icon::book, 20, ThemeTokens::orange());

  const QFont openFont = appText(this, 10.5, {.weight = 600});
  const QString open = QStringLiteral("查看");
  const qreal arrow = 11.5;
  const QColor openColor = lerpColor(palette.textFaint, ThemeTokens::accent(), hoverValue());
  const qreal openWidth = QFontMetricsF(openFont).horizontalAdvance(open);
  // One pixel wider than the measured word, as slack against rounding; the title and line end 12
  // px before this box.
  const QRectF openBox(width() - kPadding - arrow - 4 - openWidth, 0, openWidth + 1, height());
  painter.setFont(openFont);
  painter.setPen(openColor);
  painter.drawText(openBox, Qt::AlignRight | Qt::AlignVCenter, open);
  drawIcon(painter, QRectF(width() - kPadding - arrow, 0, arrow, height()), Icon::arrowForward,
           arrow, openColor);

  const qreal left = badge.right() + kBadgeGap;
  // Zero on a card too narrow for badge and hint, so the text boxes don't get a negative width.
  const qreal inner = std::max<qreal>(0, openBox.left() - 12 - left);
  const QFont titleFont = appText(this, 14, {.weight = 700});
  const QFont lineFont = appText(this, 11);
  const qreal titleHeight = QFontMetricsF(titleFont).height();
  const qreal lineHeight = QFontMetricsF(lineFont).height();
  const qreal top = (height() - titleHeight - 3 - lineHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(palette.text);
  painter.drawText(QRectF(left, top, inner, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("错题本"));
  painter.setFont(lineFont);
  painter.setPen(palette.textMuted);
  const QRectF line(left, top + titleHeight + 3, inner, lineHeight);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(lineFont).elidedText(summary(), Qt::ElideRight, line.width()));
}
