/*
 * Paints a whole poem card in one widget, from a layout that is computed once and kept.
 * paintContent() fetches the layout through layout(), which rebuilds it when the width or text
 * scale differs, and hands it to the header and bottom row painters. The best speed stays outside
 * the cached layout, so changing it needs a repaint and a new accessible name but no new layout.
 * sizeHint() repeats the vertical sums of makeLayout(), and the two must be changed together.
 */
#include "controls/poem_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/figure_texts.h"
#include "controls/library_card_style.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadding = 16;
constexpr qreal kCapsulePadX = 7;
constexpr qreal kCapsulePadY = 3;
constexpr qreal kPreviewPad = 8;
constexpr qreal kPreviewRadius = 7;

// Whole pixels, so that makeLayout() and sizeHint() add up the same line heights.
qreal lineHeight(const QFont& font) {
  return std::ceil(QFontMetricsF(font).height());
}

}  // namespace

// The accessible text is set directly, since setBestSpeed() would return early on the value
// already stored.
PoemCard::PoemCard(PoemPtr poem, std::optional<double> bestSpeed, std::function<void()> onTap,
                   QWidget* parent)
    : HoverCard(libraryCardStyle(), parent), _poem(std::move(poem)), _bestSpeed(bestSpeed) {
  setOnTap(std::move(onTap));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  updateAccessibleText();
}

void PoemCard::setBestSpeed(std::optional<double> bestSpeed) {
  // Two empty optionals also compare equal, so setting no speed on a card without one costs no
  // repaint.
  if (bestSpeed == _bestSpeed) {
    return;
  }
  _bestSpeed = bestSpeed;
  updateAccessibleText();
  update();
}

// Compares the whole name of the form; whatever is not listed falls through to indigo.
QColor PoemCard::_formTint() const {
  const QString& form = _poem->form;
  if (form == QStringLiteral("五言绝句")) {
    return ThemeTokens::green();
  }
  if (form == QStringLiteral("七言绝句")) {
    return ThemeTokens::orange();
  }
  if (form == QStringLiteral("宋词") || form == QStringLiteral("元曲")) {
    return ThemeTokens::pink();
  }
  return ThemeTokens::indigo();
}

void PoemCard::updateAccessibleText() {
  QString name = _poem->title + QStringLiteral("，") + _poem->meta() + QStringLiteral("，") +
                 _poem->form + QStringLiteral("，") + QString::number(_poem->characterCount()) +
                 QStringLiteral(" 字");
  if (_bestSpeed) {
    name += QStringLiteral("，最佳 ") + speedText(*_bestSpeed);
  }
  setAccessibleName(name);
  setAccessibleDescription(QStringLiteral("开始练习这首诗词"));
}

// Stacks the parts from the top, with y as the upper edge of the next one, and shortens each text
// to the width it will be painted in. Nothing is stored here; layout() keeps the result.
PoemCard::Layout PoemCard::makeLayout(int width) const {
  Layout l;
  l.width = width;
  l.title = appText(this, 14.5, {.weight = 600});
  l.capsule = appText(this, 9.5, {.weight = 600});
  l.meta = appText(this, 11);
  l.preview = appText(this, 11.5);
  l.small = appText(this, 10);
  // Must come from the same font size that layout() measures, 10, or the cache would look stale on
  // each call.
  l.scale = pixelSizeF(l.small);

  const qreal inner = width - 2 * kPadding;
  qreal y = kPadding;
  const qreal titleHeight = lineHeight(l.title);
  const QFontMetricsF capsuleMetrics(l.capsule);
  const QSizeF capsule(capsuleMetrics.horizontalAdvance(_poem->form) + 2 * kCapsulePadX,
                       lineHeight(l.capsule) + 2 * kCapsulePadY);
  // Right-aligned to the padding and centred on the title line. On a card 285 wide the inner width
  // is 253, so a capsule 52 wide starts at 16 + 253 - 52 = 217.
  l.capsuleRect = QRectF(QPointF(kPadding + inner - capsule.width(),
                                 y + (titleHeight - capsule.height()) / 2),
                         capsule);
  // The title gets what the capsule leaves, less a gap of 8: 253 - 52 - 8 = 193. On a very narrow
  // card the difference turns negative and is held at 0.
  l.titleRect = QRectF(kPadding, y, std::max<qreal>(0, inner - capsule.width() - 8), titleHeight);
  l.titleText =
      QFontMetricsF(l.title).elidedText(_poem->title, Qt::ElideRight, l.titleRect.width());
  y += titleHeight + 4;

  l.metaRect = QRectF(kPadding, y, inner, lineHeight(l.meta));
  l.metaText = QFontMetricsF(l.meta).elidedText(_poem->meta(), Qt::ElideRight, inner);
  y += l.metaRect.height() + 10;

  l.previewBox = QRectF(kPadding, y, inner, lineHeight(l.preview) + 2 * kPreviewPad);
  // Shortened by the padding on both sides because paintHeader() insets the box by the same amount
  // before drawing.
  l.previewText = QFontMetricsF(l.preview)
                      .elidedText(_poem->preview(), Qt::ElideRight, inner - 2 * kPreviewPad);
  y += l.previewBox.height() + 10;

  l.bottomRow = QRectF(kPadding, y, inner, std::max<qreal>(lineHeight(l.small), 16));
  return l;
}

// The initial width of -1 matches no real widget, so the first call always builds. Width and scale
// are enough as a key because the card keeps the same poem for life.
const PoemCard::Layout& PoemCard::layout() {
  if (_layout.width != width() || _layout.scale != pixelSizeF(appText(this, 10))) {
    _layout = makeLayout(width());
  }
  return _layout;
}

// With line heights of 20, 15, 16 and 14 this gives 16 + 20 + 4 + 15 + 10 + 16 + 16 + 10 + 16 + 16
// = 139; the 14 of the bottom row is raised to 16 as in makeLayout().
QSize PoemCard::sizeHint() const {
  // The height of makeLayout's stack, without laying out any text.
  const qreal height = kPadding + lineHeight(appText(this, 14.5, {.weight = 600})) + 4 +
                       lineHeight(appText(this, 11)) + 10 + lineHeight(appText(this, 11.5)) +
                       2 * kPreviewPad + 10 + std::max<qreal>(lineHeight(appText(this, 10)), 16) +
                       kPadding;
  return {285, static_cast<int>(std::ceil(height))};
}

// A layout may narrow the card without limit, as the texts are shortened to fit, but may not cut
// its height.
QSize PoemCard::minimumSizeHint() const {
  return {0, sizeHint().height()};
}

void PoemCard::paintContent(QPainter& painter) {
  const Layout& l = layout();
  paintHeader(painter, l);
  paintBottomRow(painter, l);
}

void PoemCard::paintHeader(QPainter& painter, const Layout& l) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.setFont(l.title);
  painter.setPen(palette.text);
  painter.drawText(l.titleRect, Qt::AlignLeft | Qt::AlignVCenter, l.titleText);

  // One tint serves both the faint fill and the label, so a new form needs a colour in one place
  // only.
  const QColor tint = _formTint();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(tint, 0.12));
  painter.drawRoundedRect(l.capsuleRect, l.capsuleRect.height() / 2, l.capsuleRect.height() / 2);
  painter.setFont(l.capsule);
  painter.setPen(tint);
  painter.drawText(l.capsuleRect, Qt::AlignCenter, _poem->form);

  painter.setFont(l.meta);
  painter.setPen(palette.textMuted);
  painter.drawText(l.metaRect, Qt::AlignLeft | Qt::AlignVCenter, l.metaText);

  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(l.previewBox, kPreviewRadius, kPreviewRadius);
  painter.setFont(l.preview);
  painter.setPen(palette.textMuted);
  painter.drawText(l.previewBox.adjusted(kPreviewPad, 0, -kPreviewPad, 0),
                   Qt::AlignLeft | Qt::AlignVCenter, l.previewText);
}

void PoemCard::paintBottomRow(QPainter& painter, const Layout& l) const {
  const AppPalette& palette = AppPalette::of(this);
  const QRectF& row = l.bottomRow;
  const QString count = QString::number(_poem->characterCount()) + QStringLiteral(" 字");
  const QFontMetricsF metrics(l.small);
  painter.setFont(l.small);
  painter.setPen(palette.textFaint);
  painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, count);
  if (_bestSpeed) {
    // Measured while painting because the speed is not part of the cached layout. The dot's box
    // starts 6 after the count and the speed 12 after the start of that box.
    const qreal x = row.left() + metrics.horizontalAdvance(count) + 6;
    painter.setPen(withOpacity(palette.textFaint, 0.6));
    painter.drawText(QRectF(x, row.top(), 8, row.height()), Qt::AlignCenter,
                     QStringLiteral("·"));
    paintBestSpeed(painter, *this, row, x + 12, speedText(*_bestSpeed));
  }
  paintStartHint(painter, *this, row, isHovered());
}
