#pragma once
// The scrolling page of the home, picker and statistics screens: a vertical scroll
// area holding one column at most 1080 pixels wide, centred, with 28 pixels of room
// left and right, 30 above and 32 below. A screen fills a fresh column after every
// store change (`renew`, then `present`); the scroll position stays where the learner
// left it.

#include <QScrollArea>

class QVBoxLayout;

class ScreenColumn final : public QScrollArea {
  Q_OBJECT

 public:
  explicit ScreenColumn(QWidget* parent = nullptr);

  // Starts a fresh, empty column and returns its layout; `column()` is then the new
  // one, for parenting its content.
  QVBoxLayout* renew();
  // Puts the filled column in place of the one shown so far.
  void present();
  QWidget* column() const { return _column; }

 protected:
  bool viewportEvent(QEvent* event) override;

 private:
  QWidget* _page = nullptr;
  QWidget* _column = nullptr;
  QWidget* _shown = nullptr;
};
