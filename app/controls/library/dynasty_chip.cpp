/*
 * Draws a filter chip whose width follows its label and whose colours follow the checked and hover
 * states. The checked state is changed through setSelected; a click leaves it alone because
 * nextCheckState is empty. sizeHint and paintEvent share labelFont, so the measured width fits the
 * painted text.
 */
#include "controls/library/dynasty_chip.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/card_painter.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kHeight = 36;
constexpr qreal kPaddingX = 14;

}  // namespace

DynastyChip::DynastyChip(const QString& dynasty, QWidget* parent) : TapButton(parent) {
  setText(dynasty);
  // Checkable only so that the selection is announced; a click does not toggle it,
  // the library selects.
  setCheckable(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(dynasty);
  setAccessibleDescription(QStringLiteral("按朝代筛选诗词"));
  // paintEvent picks its fill by underMouse(); this attribute makes Qt repaint the chip when the
  // pointer enters or leaves.
  setAttribute(Qt::WA_Hover);
}

void DynastyChip::setSelected(bool selected) {
  setChecked(selected);
  update();
}

QFont DynastyChip::labelFont() const {
  return appText(this, 11.5, {.weight = 600});
}

QSize DynastyChip::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // A one-character label still gets a chip wider than tall: an advance of 12 gives 12 + 28 = 40,
  // raised to 44, while 30 gives 58.
  const qreal width = std::max(kHeight + 8, metrics.horizontalAdvance(text()) + 2 * kPaddingX);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(kHeight)};
}

void DynastyChip::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const qreal radius = ThemeTokens::activeMetrics().controlRadius;
  const QRectF box = rect();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const bool selected = isChecked();
  if (selected) {
    paintRoundedBox(painter, box, radius, ThemeTokens::orange());
  } else {
    paintRoundedBox(painter, box, radius, underMouse() ? palette.subtle : palette.card,
                    palette.border);
  }
  painter.setFont(labelFont());
  painter.setPen(selected ? QColor(Qt::white) : palette.textMuted);
  painter.drawText(box, Qt::AlignCenter, text());
  paintFocusRing(painter, box, radius);
}
