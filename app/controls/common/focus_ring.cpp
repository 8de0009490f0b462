#include "controls/common/focus_ring.h"

#include <QPainter>
#include <QWidget>

#include "theme/app_palette.h"
#include "theme/tokens.h"

void paintFocusRing(QPainter& painter, const QWidget& widget, const QRectF& box, qreal radius) {
  if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
    return;
  }
  painter.save();
  painter.setOpacity(1.0);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withOpacity(ThemeTokens::accent(), 0.7), 2));
  painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  // A line of the card's colour just inside: on a face filled with the accent (a
  // primary button) the accent ring alone would not show.
  painter.setPen(QPen(AppPalette::of(&widget).card, 1.5));
  painter.drawRoundedRect(box.adjusted(2.75, 2.75, -2.75, -2.75), radius - 2.75, radius - 2.75);
  painter.restore();
}
