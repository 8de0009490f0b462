/*
 * Measures, lays out and paints the parts common to the library's cards, taking texts and extra
 * painting from virtual methods. sizeHint uses measure, which adds up heights alone; painting goes
 * through layout(), which holds the rectangles and elided texts made by makeLayout. Both results
 * are cached against the text scale, the layout also against the width. The two must keep the same
 * fonts, gaps and paddings, or the fixed-height card will clip its content or leave a gap.
 */
#include "controls/library/library_item_card.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kTitleGap = 8;
constexpr qreal kPreviewPad = 8;
constexpr qreal kPreviewRadius = 7;
constexpr qreal kArrowSize = 11.5;
constexpr qreal kBoltSize = 11.5;
constexpr qreal kBottomRowMinimum = 16;

qreal lineHeight(const QFont& font) {
  return std::ceil(QFontMetricsF(font).height());
}

// The border colour is a function, so the skin's orange is looked up when it is called; the shadow
// colours are fixed here.
HoverCardStyle libraryCardStyle() {
  return {.radius = 16,
          .hoverBorder = [] { return withOpacity(ThemeTokens::orange(), 0.45); },
          .restShadow = {QColor(0, 0, 0, qRound(255 * 0.04)), 11, QPointF(0, 5)},
          .hoverShadow = {QColor(0, 0, 0, qRound(255 * 0.09)), 16, QPointF(0, 8)}};
}

// `text` on at most `lines` lines of `width`, the last cut with an ellipsis when more
// would follow.
QStringList wrapLines(const QString& text, const QFont& font, qreal width, int lines) {
  QStringList result;
  QTextLayout layout(text, font);
  layout.beginLayout();
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      break;
    }
    line.setLineWidth(width);
    // The last permitted line takes all the remaining text rather than its own stretch, so
    // elidedText sees the overflow and adds the ellipsis. With two lines and a first break at 20
    // of 50 characters, line one holds characters 0 to 19 and line two gets the other 30, cut to
    // the width. Shorter text gives fewer lines.
    const QString part = i == lines - 1 ? text.mid(line.textStart())
                                        : text.mid(line.textStart(), line.textLength());
    result.append(QFontMetricsF(font).elidedText(part.trimmed(), Qt::ElideRight, width));
  }
  layout.endLayout();
  return result;
}

}  // namespace

// Neither a size nor the spoken description is worked out here, since both need virtual methods of
// a subclass that is not constructed yet.
LibraryItemCard::LibraryItemCard(std::function<void()> onTap, int previewLines, QWidget* parent)
    : HoverCard(libraryCardStyle(), parent), _previewLines(previewLines) {
  setOnTap(std::move(onTap));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LibraryItemCard::setBestSpeed(std::optional<double> bestSpeed) {
  // Two equal values, or two empty ones, need no new description or repaint.
  if (bestSpeed == _bestSpeed) {
    return;
  }
  _bestSpeed = bestSpeed;
  describe();
  update();
}

QFont LibraryItemCard::smallFont() const {
  return appText(this, 10);
}

QSize LibraryItemCard::sizeHint() const {
  // Layouts ask again whenever a card is shown or hidden; the answer only changes with
  // the text scale, and looking that up is the one cost worth paying.
  const qreal scale = pixelSizeF(smallFont());
  if (scale != _hintScale) {
    _hintScale = scale;
    _hint = measure();
  }
  return _hint;
}

QSize LibraryItemCard::measure() const {
  // The height of makeLayout's stack, without laying out any text.
  const qreal titleRow =
      std::max(lineHeight(appText(this, 14.5, {.weight = 600})), titleTrailingSize().height());
  // For example, with a title row of 20, a meta line of 15, two preview lines of 16 and a small
  // font 14 high: 16 + 20 + 4 + 15 + 10 + 32 + 16 + 10 + 16 + 16 = 155, the bottom row being
  // raised from 14 to its minimum.
  const qreal height = kPadding + titleRow + 4 + lineHeight(appText(this, 11)) + 10 +
                       _previewLines * lineHeight(appText(this, 11.5)) + 2 * kPreviewPad + 10 +
                       std::max(lineHeight(smallFont()), kBottomRowMinimum) + kPadding;
  return {300, static_cast<int>(std::ceil(height))};
}

QSize LibraryItemCard::minimumSizeHint() const {
  // The width may shrink to nothing, as the texts are elided to fit; the height may not.
  return {0, sizeHint().height()};
}

LibraryItemCard::Layout LibraryItemCard::makeLayout(int width) const {
  Layout l;
  l.width = width;
  l.title = appText(this, 14.5, {.weight = 600});
  l.meta = appText(this, 11);
  l.preview = appText(this, 11.5);
  l.scale = pixelSizeF(smallFont());

  const qreal inner = std::max<qreal>(0, width - 2 * kPadding);
  const QSizeF trailing = titleTrailingSize();
  const qreal titleRow = std::max(lineHeight(l.title), trailing.height());
  qreal y = kPadding;
  // Counted from the right: at width 300 the inner width is 268, so a trailing box 24 wide starts
  // at 260 and the title gets 268 - 24 - 8 = 236, ending 8 short of it.
  l.trailingRect = QRectF(QPointF(kPadding + inner - trailing.width(),
                                  y + (titleRow - trailing.height()) / 2),
                          trailing);
  l.titleRect = QRectF(kPadding, y, std::max<qreal>(0, inner - trailing.width() - kTitleGap),
                       titleRow);
  l.titleText = QFontMetricsF(l.title).elidedText(titleText(), Qt::ElideRight, l.titleRect.width());
  y += titleRow + 4;

  l.metaRect = QRectF(kPadding, y, inner, lineHeight(l.meta));
  l.metaText = QFontMetricsF(l.meta).elidedText(metaText(), Qt::ElideRight, inner);
  y += l.metaRect.height() + 10;

  l.previewBox =
      QRectF(kPadding, y, inner, _previewLines * lineHeight(l.preview) + 2 * kPreviewPad);
  l.previewLines = wrapLines(previewText(), l.preview, std::max<qreal>(0, inner - 2 * kPreviewPad),
                             _previewLines);
  y += l.previewBox.height() + 10;

  l.bottomRow = QRectF(kPadding, y, inner, std::max(lineHeight(smallFont()), kBottomRowMinimum));
  return l;
}

const LibraryItemCard::Layout& LibraryItemCard::layout() const {
  // Only width and scale are compared, so a change in what titleText, metaText or previewText
  // returns is not noticed by itself. The initial width of -1 matches no widget, which forces the
  // first layout.
  if (_layout.width != width() || _layout.scale != pixelSizeF(smallFont())) {
    _layout = makeLayout(width());
  }
  return _layout;
}

QRectF LibraryItemCard::titleTrailingBox() const {
  return layout().trailingRect;
}

void LibraryItemCard::paintContent(QPainter& painter) {
  const Layout& l = layout();
  paintTexts(painter, l);
  paintTitleTrailing(painter, l.trailingRect);
  paintBottomRow(painter, l.bottomRow);
}

void LibraryItemCard::paintTexts(QPainter& painter, const Layout& l) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.setFont(l.title);
  painter.setPen(palette.text);
  painter.drawText(l.titleRect, Qt::AlignLeft | Qt::AlignVCenter, l.titleText);
  painter.setFont(l.meta);
  painter.setPen(palette.textMuted);
  painter.drawText(l.metaRect, Qt::AlignLeft | Qt::AlignVCenter, l.metaText);

  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(l.previewBox, kPreviewRadius, kPreviewRadius);
  painter.setFont(l.preview);
  painter.setPen(palette.textMuted);
  const qreal line = lineHeight(l.preview);
  QRectF box(l.previewBox.left() + kPreviewPad, l.previewBox.top() + kPreviewPad,
             l.previewBox.width() - 2 * kPreviewPad, line);
  for (const QString& text : l.previewLines) {
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    box.translate(0, line);
  }
}

void LibraryItemCard::paintStartHint(QPainter& painter, const QRectF& row) const {
  const QColor ink = isHovered() ? ThemeTokens::accent() : AppPalette::of(this).textFaint;
  const QFont font = appText(this, 10.5, {.weight = 600});
  const QString label = QStringLiteral("开始");
  const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(label);
  const QRectF arrow(row.right() - kArrowSize, row.top(), kArrowSize, row.height());
  drawIcon(painter, arrow, Icon::arrowForward, kArrowSize, ink);
  painter.setFont(font);
  painter.setPen(ink);
  // One extra pixel guards the label against clipping by rounding; it is added on the left, so the
  // right edge stays 4 before the arrow.
  painter.drawText(
      QRectF(arrow.left() - 4 - labelWidth - 1, row.top(), labelWidth + 1, row.height()),
      Qt::AlignRight | Qt::AlignVCenter, label);
}

qreal LibraryItemCard::paintBestSpeed(QPainter& painter, const QRectF& row, qreal left,
                                      const QString& label) const {
  const QColor teal = ThemeTokens::teal();
  drawIcon(painter, QRectF(left, row.top(), kBoltSize, row.height()), Icon::bolt, kBoltSize,
           teal);
  left += kBoltSize + 3;
  const QFont font = appText(this, 10, {.weight = 500});
  const qreal width = QFontMetricsF(font).horizontalAdvance(label);
  painter.setFont(font);
  painter.setPen(teal);
  painter.drawText(QRectF(left, row.top(), width + 1, row.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, label);
  // The extra pixel of the drawing box is left out: from a left of 16 with a label 40 wide, the
  // text starts at 30.5 and 70.5 is returned.
  return left + width;
}
