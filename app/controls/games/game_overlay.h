#pragma once
// A layer over the game stage: a black scrim at a given opacity and, centred in a
// vertical scroll view, one content widget whose width follows the room available
// (between a minimum and a maximum). The setup panel, the pause card and the result
// card are shown through it. Clicks on the scrim go nowhere.

#include <QWidget>

class QScrollArea;

class GameOverlay final : public QWidget {
  Q_OBJECT

 public:
  GameOverlay(qreal scrimOpacity, QWidget* parent = nullptr);

  // Shows `content` (taking ownership and dropping the previous one), `inset` less wide
  // than the overlay but within minWidth … maxWidth.
  void setContent(QWidget* content, int minWidth, int maxWidth, int inset = 16);
  QWidget* content() const { return _content; }
  void setScrimOpacity(qreal opacity);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fitContent();

  qreal _scrim = 0.5;
  QScrollArea* _scroll = nullptr;
  QWidget* _content = nullptr;
  int _minWidth = 320;
  int _maxWidth = 860;
  int _inset = 16;
};
