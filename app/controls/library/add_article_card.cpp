/*
 * Paints the tile that adds an article and acts as one button through the tap action handed to
 * Hoverable. Each repaint lays down the fill, the dashed border, the circle with its texts and
 * last the focus ring, so the ring is not covered. The border comes from a pixmap kept between
 * repaints, while the fill and the circle depend on hoverValue() and are drawn afresh.
 */
#include "controls/library/add_article_card.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "controls/common/accessible_role.h"
#include "controls/common/focus_ring.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kStroke = 1.2;
constexpr qreal kDash = 6;
constexpr qreal kGap = 4;
constexpr qreal kCircle = 42;

}  // namespace

AddArticleCard::AddArticleCard(std::function<void()> onTap, QWidget* parent)
    : Hoverable(parent, 150) {
  setOnTap(std::move(onTap));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleRole(this, QAccessible::Button);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  setAccessibleName(QStringLiteral("添加文章"));
  setAccessibleDescription(QStringLiteral("输入或粘贴中文内容"));
}

QSize AddArticleCard::sizeHint() const {
  // The vertical policy is Preferred, so a layout may stretch the tile beyond this height;
  // paintContent() centres its block for that case.
  return {320, kMinimumHeight};
}

QSize AddArticleCard::minimumSizeHint() const {
  return {0, kMinimumHeight};
}

QPixmap AddArticleCard::paintDashedBorder(const QSize& size, qreal devicePixelRatio,
                                          const QColor& color) {
  QPixmap pixmap(size * devicePixelRatio);
  // Set before the painter is opened, so that drawing is in logical pixels: a 320 x 158 tile at
  // ratio 2 has 640 x 316 real pixels but is still drawn as 320 x 158.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap has undefined contents, and the fill beneath must show through the gaps.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color, kStroke);
  // Qt measures dash patterns in pen widths, from the start of the path.
  pen.setDashPattern({kDash / kStroke, kGap / kStroke});
  // The default square cap would add half a pen width to both ends of a dash, making it 7.2 px
  // long with a gap of 2.8.
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  // Half the stroke falls on either side of the path, so moving it in by 0.6 px keeps the outer
  // half inside the pixmap.
  const QRectF box = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(kStroke / 2, kStroke / 2,
                                                                  -kStroke / 2, -kStroke / 2);
  QPainterPath outline;
  outline.addRoundedRect(box, AddArticleCard::kRadius, AddArticleCard::kRadius);
  painter.drawPath(outline);
  return pixmap;
}

const QPixmap& AddArticleCard::dashedBorder() {
  const QColor color = withOpacity(ThemeTokens::orange(), 0.4);
  const qreal ratio = devicePixelRatioF();
  // The colour changes with the orange token, the ratio when the window moves to a screen of
  // another scale. On the first call the empty pixmap and the invalid colour match nothing, so the
  // border is painted.
  if (color != _borderColor || _border.deviceIndependentSize() != QSizeF(size()) ||
      _border.devicePixelRatio() != ratio) {
    _border = paintDashedBorder(size(), ratio, color);
    _borderColor = color;
    ++_borderPaints;
  }
  return _border;
}

void AddArticleCard::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // Hovering lifts the quiet fill towards a full card.
  painter.setBrush(withOpacity(palette.card, 0.55 + 0.45 * hoverValue()));
  painter.drawRoundedRect(rect(), kRadius, kRadius);
  painter.drawPixmap(0, 0, dashedBorder());
  paintContent(painter);
  paintFocusRing(painter, *this, rect(), kRadius);
}

void AddArticleCard::paintContent(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const QColor orange = ThemeTokens::orange();
  const QFont title = appText(this, 13, {.weight = 600});
  const QFont caption = appText(this, 10.5);
  const qreal titleHeight = QFontMetricsF(title).height();
  const qreal captionHeight = QFontMetricsF(caption).height();
  // The gaps of 10 and 3 px appear again where y advances; both places must agree for the block to
  // stay centred. With text heights of 18 and 14 the total is 87, so a 158 px tile starts at 35.5.
  const qreal total = kCircle + 10 + titleHeight + 3 + captionHeight;
  qreal y = (height() - total) / 2;

  const QRectF circle(width() / 2.0 - kCircle / 2, y, kCircle, kCircle);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(orange, 0.12 + 0.08 * hoverValue()));
  painter.drawEllipse(circle);
  drawIcon(painter, circle, Icon::add, 20.7, orange);
  y += kCircle + 10;

  painter.setFont(title);
  painter.setPen(palette.text);
  painter.drawText(QRectF(0, y, width(), titleHeight), Qt::AlignCenter,
                   QStringLiteral("添加文章"));
  y += titleHeight + 3;
  painter.setFont(caption);
  painter.setPen(palette.textFaint);
  painter.drawText(QRectF(0, y, width(), captionHeight), Qt::AlignCenter,
                   QStringLiteral("输入或粘贴中文内容"));
}
