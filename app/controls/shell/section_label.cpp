/*
 * Paints one line of caption text that never takes the mouse. `labelFont` serves both measuring
 * and painting, so the size hint matches what is drawn.
 */
#include "controls/shell/section_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/text_styles.h"

// The text is upper-cased once here, so `label` returns the changed form and not the string passed
// in.
SectionLabel::SectionLabel(const QString& label, QWidget* parent)
    : QWidget(parent), _label(label.toUpper()) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont SectionLabel::labelFont() const {
  return appText(this, 10, {.weight = 600, .letterSpacing = 0.8});
}

QSize SectionLabel::sizeHint() const {
  const QFontMetricsF metrics(labelFont());
  return {static_cast<int>(std::ceil(metrics.horizontalAdvance(_label))),
          static_cast<int>(std::ceil(metrics.height()))};
}

QSize SectionLabel::minimumSizeHint() const {
  // A layout may squeeze the caption to no width at all; `paintEvent` then shortens the text with
  // an ellipsis while the height stays fixed.
  return {0, sizeHint().height()};
}

void SectionLabel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setFont(labelFont());
  painter.setPen(AppPalette::of(this).textFaint);
  const QFontMetricsF metrics(painter.font());
  painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(_label, Qt::ElideRight, width()));
}
