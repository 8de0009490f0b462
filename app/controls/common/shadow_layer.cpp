/*
 * Keeps a sibling widget beneath a target and paints the target's box shadow in it. The
 * constructor and the event filter lead to follow(), which reparents, sizes, stacks and shows the
 * layer; paintEvent() then asks the stored functions for opacity, radius and shadow.
 */
#include "controls/common/shadow_layer.h"

#include <QEvent>
#include <QPainter>

ShadowLayer::ShadowLayer(QWidget* target, std::function<BoxShadow()> shadow,
                         std::function<qreal()> radius, bool opaqueTarget)
    : QWidget(target->parentWidget()),
      _target(target),
      _shadow(std::move(shadow)),
      _radius(std::move(radius)),
      _opaqueTarget(opaqueTarget) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // Moves, resizes and parent changes are delivered to the target alone, so the layer has to
  // listen there.
  target->installEventFilter(this);
  // The layer is deleted with its target, whichever parent either has by then.
  connect(target, &QObject::destroyed, this, &QObject::deleteLater);
  sync();
}

void ShadowLayer::sync() {
  follow(true);
}

void ShadowLayer::follow(bool restack) {
  if (_target == nullptr) {
    return;
  }
  // setParent() hides a widget and puts it above its new siblings, so a reparented layer must be
  // restacked here and shown again below.
  if (parentWidget() != _target->parentWidget()) {
    setParent(_target->parentWidget());
    restack = true;
  }
  // A target without a parent is a window and has no siblings to lie among.
  if (parentWidget() == nullptr || _target->isHidden()) {
    hide();
    return;
  }
  // Rounding up keeps the blur's edge: a reach of 10.2 becomes 11 pixels.
  const QMarginsF reach = shadowExtent(_shadow());
  const QRect area = _target->geometry().marginsAdded(QMargins(
      static_cast<int>(std::ceil(reach.left())), static_cast<int>(std::ceil(reach.top())),
      static_cast<int>(std::ceil(reach.right())), static_cast<int>(std::ceil(reach.bottom()))));
  setGeometry(area);
  // Restacking walks all siblings: only a change of parent or order needs it, not the
  // moves and visibility changes of a filtered grid of cards.
  if (restack) {
    stackUnder(_target);
  }
  show();
  update();
}

void ShadowLayer::setOpacity(std::function<qreal()> opacity) {
  _opacity = std::move(opacity);
  update();
}

bool ShadowLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _target) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        follow(false);
        break;
      case QEvent::ParentChange:
      case QEvent::ZOrderChange:
        follow(true);
        break;
      case QEvent::Paint:
        // paintEvent() records the opacity it used, so equal values end the cycle of repaints.
        if (_opacity && _opacity() != _paintedOpacity) {
          update();
        }
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ShadowLayer::paintEvent(QPaintEvent* /*event*/) {
  if (_target == nullptr) {
    return;
  }
  const qreal opacity = _opacity ? _opacity() : 1.0;
  _paintedOpacity = opacity;
  if (opacity <= 0) {
    return;
  }
  QPainter painter(this);
  painter.setOpacity(opacity);
  // Both positions are in the parent's coordinates: a target at (50, 40) and a layer at (38, 30)
  // give a box at (12, 10).
  const QRectF box(_target->geometry().translated(-pos()));
  paintBoxShadow(painter, box, _radius(), _shadow(), _opaqueTarget);
}
