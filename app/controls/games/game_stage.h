#pragma once
// The frame every game board is drawn in: a dark rounded stage with a diagonal night
// gradient, two soft glows in the corners and a faint 48 px grid, its border turning red
// and thicker while the engine flashes an error (the games' only visual error signal).
// The board fills the stage and paints over it; the background is rendered once per
// size and skin and then only blitted, so a 60 fps board costs one pixmap copy here.

#include <QPixmap>
#include <QWidget>

class QPainter;
class QPainterPath;

class GameStage final : public QWidget {
  Q_OBJECT

 public:
  explicit GameStage(QWidget* parent = nullptr);

  // The board that fills the stage; the stage takes ownership and drops the old one.
  void setBoard(QWidget* board);
  QWidget* board() const { return _board; }
  void setFlash(bool flash);
  bool flash() const { return _flash; }

  // The stage's outline for a box of `size`: boards clip to it so that words entering
  // from above never spill over the rounded corners.
  static QPainterPath outline(const QSizeF& size);
  static constexpr qreal kRadius = 22;

  // Renders the background for the current size and skin now if it is not ready, so
  // that the first frame of a run only copies it.
  void prepareBackground();
  // The rendered background (after prepareBackground), in the stage's device pixels.
  const QPixmap& background() const { return _background; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void renderBackground();

  QWidget* _board = nullptr;
  QWidget* _frame = nullptr;
  QPixmap _background;
  QString _backgroundSkin;
  bool _flash = false;
};
