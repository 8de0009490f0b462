/*
 * Turns drags of the strip and presses of Up and Down into height changes, reported through two
 * callbacks; it keeps no height itself. A left press notes the pointer's y, each move hands on the
 * distance since the last one, and the release reports the end. An arrow key does both in one go.
 */
#include "controls/practice/keyboard_resize_handle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/common/focus_ring.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/tokens.h"

KeyboardResizeHandle::KeyboardResizeHandle(QWidget* parent) : QWidget(parent) {
  setFixedHeight(kHeight);
  setCursor(Qt::SizeVerCursor);
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QStringLiteral("调整键盘高度"));
  setAccessibleDescription(QStringLiteral("拖动或用上下方向键调整虚拟键盘的高度"));
}

void KeyboardResizeHandle::setOnDrag(std::function<void(qreal)> onDrag) {
  _onDrag = std::move(onDrag);
}

void KeyboardResizeHandle::setOnDragEnd(std::function<void()> onDragEnd) {
  _onDragEnd = std::move(onDragEnd);
}

void KeyboardResizeHandle::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QWidget::enterEvent(event);
}

void KeyboardResizeHandle::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QWidget::leaveEvent(event);
}

void KeyboardResizeHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  _dragging = true;
  // Global, because the strip can move while the keyboard is resized, and a y relative to the
  // strip would mix that movement into dy.
  _lastY = event->globalPosition().y();
  event->accept();
}

void KeyboardResizeHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!_dragging) {
    return;
  }
  const qreal y = event->globalPosition().y();
  const qreal dy = y - _lastY;
  // Measured from the last move, not from the press: after a press at 400, moves to 404 and 401
  // report 4 and then -3.
  _lastY = y;
  if (dy != 0 && _onDrag) {
    _onDrag(dy);
  }
}

void KeyboardResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (!_dragging || event->button() != Qt::LeftButton) {
    return;
  }
  _dragging = false;
  if (_onDragEnd) {
    _onDragEnd();
  }
}

void KeyboardResizeHandle::keyPressEvent(QKeyEvent* event) {
  const qreal step = event->key() == Qt::Key_Up ? -10 : event->key() == Qt::Key_Down ? 10 : 0;
  if (step == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  if (_onDrag) {
    _onDrag(step);
  }
  // Each key press, auto-repeats included, counts as a whole drag, so an owner that acts on the
  // end of a drag also hears of the arrow steps.
  if (_onDragEnd) {
    _onDragEnd();
  }
}

void KeyboardResizeHandle::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  const QColor accent = ThemeTokens::accent();
  const bool lit = _hovered || _dragging;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF pill(width() / 2.0 - 42, 1, 84, height() - 2);
  if (lit) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.subtle);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  }
  const QColor bar = lit ? withOpacity(accent, 0.55) : palette.border;
  painter.setPen(Qt::NoPen);
  painter.setBrush(bar);
  const qreal y = pill.center().y() - 1.5;
  // Across the 84 pixels of the pill the bars take 6 to 32 and 52 to 78, which leaves 34 to 50 for
  // the icon.
  painter.drawRoundedRect(QRectF(pill.left() + 6, y, 26, 3), 1.5, 1.5);
  painter.drawRoundedRect(QRectF(pill.right() - 32, y, 26, 3), 1.5, 1.5);
  drawIcon(painter, QRectF(pill.center().x() - 8, 0, 16, height()), Icon::unfoldMore, 14,
           lit ? accent : palette.textFaint);
  paintFocusRing(painter, *this, pill, pill.height() / 2);
}
