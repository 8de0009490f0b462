/*
 * Draws a selectable button and reports its size and state. The setters store one property each
 * and then ask for a repaint, a new layout or both, depending on what that property affects.
 * sizeHint and paintEvent share labelFont and the icon constants, so the space asked for matches
 * what is drawn.
 */
#include "controls/games/setup_chip.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/games/game_board_paint.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kIconSize = 16;
constexpr qreal kIconGap = 6;

}  // namespace

SetupChip::SetupChip(const QString& label, QWidget* parent) : TapButton(parent) {
  setText(label);
  setAccessibleName(label);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Makes Qt repaint the chip when the pointer enters or leaves; paintEvent picks the brighter
  // fill from underMouse.
  setAttribute(Qt::WA_Hover);
  // Needed here because setSelected(false) on a new chip returns early and would leave the
  // description empty.
  updateDescription();
}

void SetupChip::setSelected(bool selected) {
  if (selected == _selected)
    return;
  _selected = selected;
  updateDescription();
  update();
}

void SetupChip::setHue(QColor (*hue)()) {
  // The function is kept, not a colour, and is called at each paint, so the fill follows the skin
  // in use at that moment.
  _hue = hue;
  update();
}

void SetupChip::setIcon(std::optional<Icon> icon) {
  _icon = icon;
  // An icon widens sizeHint by 22, so the layout has to ask again.
  updateGeometry();
  update();
}

void SetupChip::setTab(bool tab) {
  _tab = tab;
  setSizePolicy(tab ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
  updateGeometry();
}

void SetupChip::updateDescription() {
  setAccessibleDescription(_selected ? QStringLiteral("已选择") : QStringLiteral("未选择"));
}

QFont SetupChip::labelFont() const {
  return appText(this, _tab ? 13 : 12, {.weight = 600});
}

QSize SetupChip::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  // A label 40 wide makes a chip of 68, or 90 with an icon.
  qreal width = metrics.horizontalAdvance(text()) + (_tab ? 40 : 28);
  if (_icon)
    width += kIconSize + kIconGap;
  const qreal height = std::max<qreal>(_tab ? 40 : 32, metrics.height() + (_tab ? 16 : 10));
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize SetupChip::minimumSizeHint() const {
  // A tab may be squeezed down to 80 wide; a chip never goes below its full size.
  return _tab ? QSize(80, sizeHint().height()) : sizeHint();
}

void SetupChip::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(faceOpacity());
  const QRectF box = rect();
  const qreal radius = _tab ? ThemeTokens::activeMetrics().controlRadius + 4 : box.height() / 2;
  if (_selected) {
    const QColor hue = _hue ? _hue() : ThemeTokens::pink();
    paintBoardBox(painter, box, radius, hue, Qt::transparent, 0);
  } else {
    paintBoardBox(painter, box, radius, withOpacity(Qt::white, underMouse() ? 0.10 : 0.05),
                  withOpacity(Qt::white, 0.12));
  }
  const QFont font = labelFont();
  const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(text());
  // Icon and label are centred as one block, so the icon does not push the pair off centre.
  const qreal content = labelWidth + (_icon ? kIconSize + kIconGap : 0);
  qreal x = box.center().x() - content / 2;
  const QColor ink = _selected ? QColor(Qt::white) : withOpacity(Qt::white, 0.78);
  if (_icon) {
    // The letters glyph is wide and low: it needs more size to read as well as the book.
    const qreal glyph = *_icon == Icon::letters ? kIconSize * 1.35 : kIconSize;
    // The slot stays 16 wide even for the larger glyph of 21.6, so the label starts at the same
    // place with either icon.
    drawIcon(painter, QRectF(x, box.top(), kIconSize, box.height()), *_icon, glyph, ink);
    x += kIconSize + kIconGap;
  }
  painter.setFont(font);
  painter.setPen(ink);
  // The extra pixel keeps rounding from cutting off the last letter.
  painter.drawText(QRectF(x, box.top(), labelWidth + 1, box.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
  paintFocusRing(painter, box, radius);
}
