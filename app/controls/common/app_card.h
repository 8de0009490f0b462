#pragma once
// The card every screen groups its content in: the card fill with a 1-pixel border,
// corners rounded by the skin's card radius (or a given one) and a faint shadow below.
// Content goes into `contentLayout()`, inset by the padding.

#include <QMargins>
#include <QWidget>

#include <optional>

#include "controls/common/card_painter.h"

class QVBoxLayout;
class ShadowLayer;

class AppCard : public QWidget {
  Q_OBJECT

 public:
  explicit AppCard(QWidget* parent = nullptr, const QMargins& padding = {});

  // Nothing: the active skin's card radius, read at paint time.
  void setRadius(std::optional<qreal> radius);
  qreal radius() const;
  void setPadding(const QMargins& padding);
  QVBoxLayout* contentLayout() const { return _layout; }
  // Puts `child` into the card as its only content.
  void setChild(QWidget* child);

  // Black at 5 %, blur 16, 7 down.
  static BoxShadow shadow();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<qreal> _radius;
  QVBoxLayout* _layout = nullptr;
  ShadowLayer* _shadow = nullptr;
};
