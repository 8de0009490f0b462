/*
 * Draws one skin as a checkable button whose look moves between unchosen and chosen with a single
 * animated value, t. Only the skin's id is kept, and colours are looked up by it when painting,
 * while the name is copied into the button text at construction. A click does not change the
 * checked state, because nextCheckState is empty; the owner answers it by calling setSelected.
 */
#include "controls/settings/skin_choice_button.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

#include "controls/common/animated_flag.h"
#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Three circles of 14, each starting 8 after the one before, span 2 * 8 + 14 = 30, the swatch box.
// Changing the circle size or the offset in drawSwatches means changing this too.
constexpr qreal kSwatchBox = 30;
constexpr qreal kSwatch = 14;
constexpr qreal kNameGap = 7;
constexpr qreal kCheckGap = 5;
constexpr qreal kCheckSize = 12.65;
constexpr qreal kPaddingX = 12;

}  // namespace

SkinChoiceButton::SkinChoiceButton(const ThemeSkin& skin, QWidget* parent)
    : TapButton(parent), _skinId(skin.id), _flag(new AnimatedFlag(this, 150)) {
  setText(skin.name);
  setAccessibleName(skin.name);
  setAccessibleDescription(skin.description);
  setCheckable(true);
  setAutoExclusive(true);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const ThemeSkin& SkinChoiceButton::skin() const {
  return ThemeTokens::skin(_skinId);
}

QFont SkinChoiceButton::nameFont(int weight) const {
  return appText(this, 11.5, {.weight = weight});
}

// Checking one button unchecks its exclusive siblings but does not touch their _flag, so the owner
// must call this on the deselected button as well.
void SkinChoiceButton::setSelected(bool selected) {
  setChecked(selected);
  _flag->set(selected);
}

QSize SkinChoiceButton::sizeHint() const {
  // Measured in weight 600, the one a chosen name is drawn in, so the bold name has its room from
  // the start.
  const QFontMetricsF metrics(nameFont(600));
  // Room for the check mark always, so choosing does not move the row.
  const qreal width = kPaddingX + kSwatchBox + kNameGap + metrics.horizontalAdvance(text()) +
                      kCheckGap + kCheckSize + kPaddingX;
  // A text 20 high gives max(38, 36) = 38; one 25 high gives 41.
  const qreal height = std::max<qreal>(38, metrics.height() + 16);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void SkinChoiceButton::keyPressEvent(QKeyEvent* event) {
  // Enter is handled here so that it chooses whatever the base class does with it; other keys go
  // on to the base.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  TapButton::keyPressEvent(event);
}

void SkinChoiceButton::drawSwatches(QPainter& painter, const QPointF& topLeft) const {
  const ThemeSkin& shown = skin();
  const QColor fills[] = {shown.light.background, shown.light.subtle, shown.primitives.accent};
  const QColor ring = AppPalette::of(this).border;
  for (int i = 0; i < 3; ++i) {
    const QRectF circle(topLeft.x() + 8 * i, topLeft.y(), kSwatch, kSwatch);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fills[i]);
    painter.drawEllipse(circle);
    painter.setPen(QPen(ring, 1.2));
    painter.setBrush(Qt::NoBrush);
    // The 1.2 pen is centred on its path, so an inset of 0.6 keeps the ring within the circle.
    painter.drawEllipse(circle.adjusted(0.6, 0.6, -0.6, -0.6));
  }
}

void SkinChoiceButton::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor accent = skin().primitives.accent;
  const qreal t = _flag->value();
  const qreal radius = ThemeTokens::activeMetrics().controlRadius;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = rect();
  paintRoundedBox(painter, box, radius, withOpacity(palette.subtle, t),
                  lerpColor(palette.border, withOpacity(accent, 0.55), t));

  const qreal middle = box.center().y();
  drawSwatches(painter, QPointF(kPaddingX, middle - kSwatch / 2));
  // Weight cannot be blended like the colours, so it switches halfway through the animation. The
  // check mark's place follows from the width measured in this font.
  const QFont font = nameFont(t >= 0.5 ? 600 : 500);
  const qreal nameLeft = kPaddingX + kSwatchBox + kNameGap;
  const qreal nameWidth = QFontMetricsF(font).horizontalAdvance(text());
  painter.setFont(font);
  painter.setPen(lerpColor(palette.textMuted, palette.text, t));
  painter.drawText(QRectF(nameLeft, box.top(), nameWidth + 1, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
  if (t > 0) {
    painter.setOpacity(t);
    drawIcon(painter, QRectF(nameLeft + nameWidth + kCheckGap, box.top(), kCheckSize, box.height()),
             Icon::check, kCheckSize, accent);
    // Reset so the focus ring is not faded along with the check mark.
    painter.setOpacity(1);
  }
  paintFocusRing(painter, box, radius);
}
