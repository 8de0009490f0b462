#pragma once
// The drop shadow of one widget, drawn by a sibling placed right below it. A widget
// cannot paint outside its own rectangle, but a shadow must fall on whatever lies
// around it without taking room in the layout; this sibling covers the widget plus
// the shadow's reach, ignores the mouse and follows the widget's geometry, visibility
// and parent. Cards and primary buttons own one.

#include <QPointer>
#include <QWidget>

#include <functional>

#include "controls/common/card_painter.h"

class ShadowLayer final : public QWidget {
  Q_OBJECT

 public:
  // `shadowOf` gives the shadow and corner radius to draw (read at paint time, so a
  // theme change only needs a repaint).
  // `opaqueTarget`: the target covers its whole rectangle, so the shadow under it is
  // skipped.
  ShadowLayer(QWidget* target, std::function<BoxShadow()> shadow, std::function<qreal()> radius,
              bool opaqueTarget = false);

  // Recomputes position and visibility (called automatically on target changes).
  void sync();
  // Draws the shadow at this opacity (read at paint time; 1 when not set), so that a
  // card can fade between two shadows without a new blurred tile for every step. The
  // layer repaints when the target repaints with the opacity changed.
  void setOpacity(std::function<qreal()> opacity);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void follow(bool restack);

  QPointer<QWidget> _target;
  std::function<BoxShadow()> _shadow;
  std::function<qreal()> _radius;
  std::function<qreal()> _opacity;
  qreal _paintedOpacity = 1;
  bool _opaqueTarget = false;
};
