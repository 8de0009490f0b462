/*
 * Draws a progress ring with two lines of text to its right, all from one progress value copied at
 * construction. sizeHint() and paintEvent() measure with the same fonts and constants, so a change
 * to the layout in one must be made in the other too. The arc's length follows the fraction, while
 * its hue and the check mark depend on whether the goal is reached.
 */
#include "controls/home/daily_goal_ring.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kRing = 34;
constexpr qreal kStroke = 4;
constexpr qreal kGap = 9;
constexpr qreal kCheck = 15;

QFont captionFont(const QWidget* w) {
  return appText(w, 10, {.weight = 500});
}
QFont figuresFont(const QWidget* w) {
  return appText(w, 12.5, {.weight = 700});
}

QString caption() {
  return QStringLiteral("今日目标");
}

}  // namespace

DailyGoalRing::DailyGoalRing(const DailyGoalProgress& progress, QWidget* parent)
    : QWidget(parent), _progress(progress) {
  setObjectName(QStringLiteral("dailyGoal"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(_progress.accessibleText());
}

QSize DailyGoalRing::sizeHint() const {
  const QFontMetricsF caption(captionFont(this));
  const QFontMetricsF figures(figuresFont(this));
  // The local `caption` hides the function of that name, hence the `::`.
  const qreal texts = std::max(caption.horizontalAdvance(::caption()),
                               figures.horizontalAdvance(_progress.figures()));
  const qreal height = std::max(kRing, caption.height() + figures.height());
  // Rounded up with a pixel to spare, so a fractional text width still fits.
  return {static_cast<int>(std::ceil(kRing + kGap + texts + 1)),
          static_cast<int>(std::ceil(height))};
}

void DailyGoalRing::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF ring(0, (height() - kRing) / 2, kRing, kRing);
  paintRing(painter, ring);

  const AppPalette& palette = AppPalette::of(this);
  const QFont captionText = captionFont(this);
  const QFont figuresText = figuresFont(this);
  const qreal captionHeight = QFontMetricsF(captionText).height();
  const qreal textsHeight = captionHeight + QFontMetricsF(figuresText).height();
  const qreal left = ring.right() + kGap;
  // The two lines are centred as one block, independently of the ring, so either may be the taller
  // one.
  const qreal top = (height() - textsHeight) / 2;
  painter.setFont(captionText);
  painter.setPen(palette.textFaint);
  painter.drawText(QRectF(left, top, width() - left, captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, caption());
  painter.setFont(figuresText);
  painter.setPen(palette.text);
  painter.drawText(QRectF(left, top + captionHeight, width() - left, textsHeight - captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, _progress.figures());
}

void DailyGoalRing::paintRing(QPainter& painter, const QRectF& box) const {
  const AppPalette& palette = AppPalette::of(this);
  const bool reached = _progress.reached();
  const QColor hue = reached ? ThemeTokens::green() : ThemeTokens::accent();
  // A pen is centred on its outline, so the track is inset by half the stroke: the 34 box gives a
  // circle 30 across whose outer edge touches the box.
  const QRectF track = box.adjusted(kStroke / 2, kStroke / 2, -kStroke / 2, -kStroke / 2);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(palette.border, kStroke, Qt::SolidLine, Qt::FlatCap));
  painter.drawEllipse(track);
  const double fraction = _progress.fraction();
  // At zero only the track shows. A fraction of 0.4 gives 0.4 × 360 × 16 = 2304, passed as -2304:
  // 144 degrees clockwise.
  if (fraction > 0) {
    painter.setPen(QPen(hue, kStroke, Qt::SolidLine, Qt::RoundCap));
    // From twelve o'clock, clockwise; Qt counts sixteenths of a degree anticlockwise.
    painter.drawArc(track, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
  }
  if (reached) {
    drawIcon(painter, box, Icon::check, kCheck, hue);
  }
}
