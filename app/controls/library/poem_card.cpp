/*
 * Supplies a poem's own parts of a library item card: the capsule after the title, the bottom row
 * and the text for screen readers. The best speed is held by the base class and read back through
 * bestSpeed() wherever it is painted or spoken. The capsule is measured by one method and painted
 * by another, and both take their font from capsuleFont(), so the box fits its label.
 */
#include "controls/library/poem_card.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "controls/common/figure_texts.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kCapsulePadX = 7;
constexpr qreal kCapsulePadY = 3;

}  // namespace

// describe() is called from this body because a virtual call made in the base constructor could
// not reach this class's override, and _poem would not exist yet. It comes after setBestSpeed() so
// that the name includes the speed.
PoemCard::PoemCard(PoemPtr poem, std::optional<double> bestSpeed, std::function<void()> onTap,
                   QWidget* parent)
    : LibraryItemCard(std::move(onTap), 1, parent), _poem(std::move(poem)) {
  setBestSpeed(bestSpeed);
  describe();
}

// The form is matched as an exact string; one not listed here, or an empty one, gets indigo.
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

void PoemCard::describe() {
  QString name = _poem->title + QStringLiteral("，") + _poem->meta() + QStringLiteral("，") +
                 _poem->form + QStringLiteral("，") + QString::number(_poem->characterCount()) +
                 QStringLiteral(" 字");
  // Tests whether a speed is present, not its size: a stored 0 would still be spoken.
  if (bestSpeed()) {
    name += QStringLiteral("，最佳 ") + speedText(*bestSpeed());
  }
  setAccessibleName(name);
  setAccessibleDescription(QStringLiteral("开始练习这首诗词"));
}

QFont PoemCard::capsuleFont() const {
  return appText(this, 9.5, {.weight = 600});
}

// Rounded up to whole pixels so that the label is not squeezed: a form 38.2 wide gives 38.2 + 14 =
// 52.2, so 53.
QSizeF PoemCard::titleTrailingSize() const {
  const QFontMetricsF metrics(capsuleFont());
  return {std::ceil(metrics.horizontalAdvance(_poem->form) + 2 * kCapsulePadX),
          std::ceil(metrics.height() + 2 * kCapsulePadY)};
}

void PoemCard::paintTitleTrailing(QPainter& painter, const QRectF& box) const {
  const QColor tint = _formTint();
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(tint, 0.12));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(capsuleFont());
  painter.setPen(tint);
  painter.drawText(box, Qt::AlignCenter, _poem->form);
}

void PoemCard::paintBottomRow(QPainter& painter, const QRectF& row) const {
  const AppPalette& palette = AppPalette::of(this);
  const QFont font = smallFont();
  const QString count = QString::number(_poem->characterCount()) + QStringLiteral(" 字");
  painter.setFont(font);
  painter.setPen(palette.textFaint);
  painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, count);
  if (bestSpeed()) {
    // The dot gets a box 8 wide, 6 after the count, and the speed starts 4 after that box. With
    // the row at 16 and a count 30 wide, the dot spans 52 to 60 and the speed starts at 64.
    const qreal x = row.left() + QFontMetricsF(font).horizontalAdvance(count) + 6;
    painter.setPen(withOpacity(palette.textFaint, 0.6));
    painter.drawText(QRectF(x, row.top(), 8, row.height()), Qt::AlignCenter,
                     QStringLiteral("·"));
    paintBestSpeed(painter, row, x + 12, speedText(*bestSpeed()));
  }
  paintStartHint(painter, row);
}
