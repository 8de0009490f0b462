/*
 * Shows one text at a time in a child widget that floats over its parent without a layout.
 * `showNotice` stores the text, sizes and places the widget from it, raises it and starts a
 * single-shot timer whose timeout hides it. An event filter on the parent keeps the notice centred
 * and on top while it is visible; a hidden notice needs no upkeep, since the next `showNotice`
 * places it again.
 */
#include "controls/shell/notice_toast.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTimer>

#include <cmath>

#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kIcon = 16;
constexpr qreal kPadX = 16;
constexpr qreal kPadY = 10;
constexpr qreal kGap = 8;
constexpr int kBottom = 28;

QFont noticeFont(const QWidget* w) {
  return appText(w, 12, {.weight = 600});
}

}  // namespace

QString dailyGoalReachedText(int goalMinutes) {
  return QStringLiteral("今日目标已完成 · %1 分钟").arg(goalMinutes);
}

NoticeToast::NoticeToast(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("noticeToast"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  _hide = new QTimer(this);
  _hide->setSingleShot(true);
  _hide->setInterval(kShownMs);
  connect(_hide, &QTimer::timeout, this, &QWidget::hide);
  // The parent is used without a check, so it must not be null. `place` relies on it too.
  parent->installEventFilter(this);
  // An explicit hide keeps the notice from appearing together with its parent when that is first
  // shown.
  hide();
}

void NoticeToast::showNotice(const QString& text) {
  _text = text;
  setAccessibleName(text);
  // Must follow the assignment of `_text`, which decides the width.
  place();
  show();
  raise();
  update();
  // Starting a running timer restarts it: a second notice 3 seconds after the first stays its full
  // 4 seconds, up to second 7.
  _hide->start();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

QSize NoticeToast::sizeHint() const {
  const QFontMetricsF metrics(noticeFont(this));
  return {static_cast<int>(std::ceil(2 * kPadX + kIcon + kGap + metrics.horizontalAdvance(_text))),
          static_cast<int>(std::ceil(2 * kPadY + std::max(kIcon, metrics.height())))};
}

void NoticeToast::place() {
  const QSize size = sizeHint();
  const QWidget* area = parentWidget();
  // In an 800 x 600 parent, a 200 x 36 notice goes to x = 300 and y = 600 - 28 - 36 = 536.
  setGeometry((area->width() - size.width()) / 2, area->height() - kBottom - size.height(),
              size.width(), size.height());
}

bool NoticeToast::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && isVisible()) {
    if (event->type() == QEvent::Resize) {
      place();
    } else if (event->type() == QEvent::ChildAdded) {
      // A new screen goes on top of its older siblings; the notice stays above it.
      QTimer::singleShot(0, this, [this] { raise(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void NoticeToast::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(withOpacity(ThemeTokens::green(), 0.45), 1));
  painter.setBrush(palette.card);
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  // The green tint is translucent and needs the opaque card fill below it, or the screen behind
  // would show through.
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(ThemeTokens::green(), 0.12));
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  const QRectF icon(kPadX, 0, kIcon, height());
  drawIcon(painter, icon, Icon::checkCircle, kIcon, ThemeTokens::green());
  painter.setFont(noticeFont(this));
  painter.setPen(palette.text);
  // The text starts at 16 + 16 + 8 = 40, the same sum that `sizeHint` adds up before the text
  // width.
  painter.drawText(QRectF(icon.right() + kGap, 0, width() - icon.right() - kGap, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, _text);
}
