/*
 * Replaces the stock section painting of QHeaderView: the base paintSection is not called, so
 * whatever appears in a section is drawn here. sizeHint measures the same font that paintSection
 * draws with, so the two must change together.
 */
#include "controls/common/flat_header_view.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"

namespace {

constexpr int kTextInset = 4;
constexpr qreal kCaptionSize = 11;

}  // namespace

FlatHeaderView::FlatHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
  setHighlightSections(false);
  setSectionsClickable(false);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QSize FlatHeaderView::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  const qreal text = QFontMetricsF(appText(this, kCaptionSize, {.weight = 600})).height();
  // Rounding up before adding the padding keeps fractional text heights from being cut: 13.2
  // becomes 14 + 14 = 28.
  size.setHeight(static_cast<int>(std::ceil(text)) + 14);
  return size;
}

void FlatHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const AppPalette& palette = AppPalette::of(this);
  painter->save();
  // QRect::bottom() is top + height - 1, so the line fills the section's last pixel row and stays
  // inside it.
  painter->fillRect(QRectF(rect.left(), rect.bottom(), rect.width(), 1), palette.border);
  painter->setFont(appText(this, kCaptionSize, {.weight = 600}));
  painter->setPen(palette.textMuted);
  const QString caption = model() != nullptr
                              ? model()->headerData(logicalIndex, orientation()).toString()
                              : QString();
  const QRect box = rect.adjusted(kTextInset, 0, -kTextInset, 0);
  painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(caption, Qt::ElideRight, box.width()));
  painter->restore();
}
