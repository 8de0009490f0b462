/*
 * Keeps a fading strip with a label at the bottom of a scroll area's viewport. The scroll bar's
 * signals and the viewport's resize events all lead to refresh(), which places the strip and
 * decides from the bar alone whether it shows. A click only moves the bar, and the resulting
 * signal updates the strip.
 */
#include "controls/shell/sidebar_scroll_cue.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"

SidebarScrollCue::SidebarScrollCue(QScrollArea* scroll)
    : QWidget(scroll->viewport()), _scroll(scroll) {
  setAccessibleName(QStringLiteral("下方还有更多，点按向下滚动"));
  setCursor(Qt::PointingHandCursor);
  scroll->viewport()->installEventFilter(this);
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { refresh(); });
  connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { refresh(); });
  refresh();
}

void SidebarScrollCue::refresh() {
  const QWidget* viewport = _scroll->viewport();
  setGeometry(0, viewport->height() - kHeight, viewport->width(), kHeight);
  const QScrollBar* bar = _scroll->verticalScrollBar();
  // With a maximum of 120 the cue shows up to 119 and hides at 120. A maximum of 0 means that
  // everything fits.
  setVisible(bar->maximum() > 0 && bar->value() < bar->maximum());
  // The list is placed in the same viewport, so the cue has to be put back on top of it.
  raise();
}

bool SidebarScrollCue::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _scroll->viewport() && event->type() == QEvent::Resize)
    refresh();
  // The event is only observed; passing it on lets the viewport handle its resize as usual.
  return QWidget::eventFilter(watched, event);
}

void SidebarScrollCue::mousePressEvent(QMouseEvent* event) {
  event->accept();
  QScrollBar* bar = _scroll->verticalScrollBar();
  // The scroll bar limits the value to its maximum, so the last click lands exactly on the end and
  // the cue hides itself.
  bar->setValue(bar->value() + bar->pageStep());
}

void SidebarScrollCue::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fade(0, 0, 0, height());
  // The start colour is the surface itself with zero alpha, so that only the opacity changes along
  // the fade. It is solid from 0.55 × 34, about 19 pixels down, behind the text.
  QColor clear = palette.surface;
  clear.setAlphaF(0);
  fade.setColorAt(0, clear);
  fade.setColorAt(0.55, palette.surface);
  fade.setColorAt(1, palette.surface);
  painter.fillRect(rect(), fade);

  const QFont font = appText(this, 9, {.weight = 600});
  const QString label = QStringLiteral("更多");
  const QFontMetricsF metrics(font);
  const qreal icon = 12;
  const qreal total = metrics.horizontalAdvance(label) + 3 + icon;
  const qreal x = (width() - total) / 2;
  const QRectF line(x, height() - metrics.height() - 4, total, metrics.height());
  painter.setFont(font);
  painter.setPen(palette.textMuted);
  painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, label);
  drawIcon(painter, QRectF(line.right() - icon, line.center().y() - icon / 2, icon, icon),
           Icon::chevronDown, icon, palette.textMuted);
}
