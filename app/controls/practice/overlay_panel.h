#pragma once
// A modal panel over a whole screen: the screen dimmed by black at a given opacity and,
// centred on it, a card of a fixed width (corner radius 22, border, deep shadow) whose
// content goes into `contentLayout()`. Clicks on the dimmed part do nothing; the screen
// disables what lies under the panel, so that Tab reaches only the card's controls.

#include <QWidget>

class QVBoxLayout;

class OverlayPanel final : public QWidget {
  Q_OBJECT

 public:
  OverlayPanel(qreal dimOpacity, int cardWidth, QWidget* parent);

  QVBoxLayout* contentLayout() const { return _layout; }
  QWidget* card() const { return _card; }

  // Covers the parent and raises itself.
  void showOver();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void placeCard();

  qreal _dim = 0.22;
  QWidget* _card = nullptr;
  QVBoxLayout* _layout = nullptr;
};
