#include "controls/practice/overlay_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/common/card_painter.h"
#include "controls/common/focus_cycle.h"
#include "controls/common/key_guard.h"
#include "theme/app_palette.h"

namespace {

constexpr qreal kRadius = 22;

BoxShadow deepShadow() {
  return {QColor(0, 0, 0, qRound(255 * 0.22)), 30, QPointF(0, 16)};
}

// The card itself; its shadow is drawn by the panel behind it.
class Card final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), kRadius, palette.card, palette.border);
  }
};

}  // namespace

OverlayPanel::OverlayPanel(qreal dimOpacity, int cardWidth, QWidget* parent)
    : QWidget(parent), _dim(dimOpacity) {
  setAccessibleName(QStringLiteral("提示面板"));  // owners name what it shows
  _card = new Card(this);
  _card->setFixedWidth(cardWidth);
  _layout = new QVBoxLayout(_card);
  _layout->setContentsMargins(26, 28, 26, 28);
  _layout->setSpacing(0);
  parent->installEventFilter(this);
  hide();
}

void OverlayPanel::setKeyGuard(const Clock& clock) {
  if (_keyGuard == nullptr)
    _keyGuard = new KeyGuard(clock, this);
}

void OverlayPanel::showOver() {
  setGeometry(parentWidget()->rect());
  placeCard();
  show();
  raise();
  if (_keyGuard != nullptr)
    _keyGuard->arm(this);
  // Given as a keyboard focus (the focus ring shows), so that the learner sees where
  // Enter goes.
  if (_initialFocus != nullptr)
    _initialFocus->setFocus(Qt::ShortcutFocusReason);
}

void OverlayPanel::placeCard() {
  const int height = _card->layout()->heightForWidth(_card->width()) > 0
                         ? _card->layout()->heightForWidth(_card->width())
                         : _card->sizeHint().height();
  _card->setFixedHeight(height);
  _card->move((width() - _card->width()) / 2, (this->height() - height) / 2);
}

void OverlayPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeCard();
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
  // Shown before the screen itself is (a lesson that opens finished): it must still
  // follow the screen's size, not keep the size the screen had when it was made.
  if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) {
    setGeometry(parentWidget()->rect());
  }
  return QWidget::eventFilter(watched, event);
}

void OverlayPanel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && _onEscape) {
    event->accept();
    auto onEscape = _onEscape;  // the action may delete the panel
    onEscape();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool OverlayPanel::focusNextPrevChild(bool next) {
  return cycleFocusWithin(_card, next);
}

void OverlayPanel::mousePressEvent(QMouseEvent* event) {
  event->accept();  // the dimmed screen does not react while the panel is up
}

void OverlayPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * _dim)));
  painter.setRenderHint(QPainter::Antialiasing);
  paintBoxShadow(painter, QRectF(_card->geometry()), kRadius, deepShadow(), true);
}
