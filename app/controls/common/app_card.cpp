/*
 * Paints a rounded box behind a vertical layout and leaves the shadow to a separate ShadowLayer.
 * Both take the corner radius from radius(), which falls back to the active metrics on each call.
 */
#include "controls/common/app_card.h"

#include <QPainter>
#include <QVBoxLayout>

#include "controls/common/shadow_layer.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

AppCard::AppCard(QWidget* parent, const QMargins& padding) : QWidget(parent) {
  _layout = new QVBoxLayout(this);
  _layout->setContentsMargins(padding);
  _layout->setSpacing(0);
  _shadow = new ShadowLayer(
      this, &AppCard::shadow, [this] { return radius(); }, true);
}

BoxShadow AppCard::shadow() {
  return {QColor(0, 0, 0, 13), 16, QPointF(0, 7)};
}

void AppCard::setRadius(std::optional<qreal> radius) {
  _radius = radius;
  update();
  _shadow->update();
}

qreal AppCard::radius() const {
  return _radius.value_or(ThemeTokens::activeMetrics().cardRadius);
}

void AppCard::setPadding(const QMargins& padding) {
  _layout->setContentsMargins(padding);
}

void AppCard::setChild(QWidget* child) {
  // takeAt only detaches an item, so the widget and its item are deleted separately. The new child
  // must not already be in the card, or it would be destroyed before being added.
  while (QLayoutItem* item = _layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  _layout->addWidget(child);
}

void AppCard::paintEvent(QPaintEvent* /*event*/) {
  const AppPalette& palette = AppPalette::of(this);
  QPainter painter(this);
  paintRoundedBox(painter, rect(), radius(), palette.card, palette.border);
}
