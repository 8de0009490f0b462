#pragma once
// The sign that the sidebar's list goes on below its fold: over the list's bottom edge,
// the column's colour fading in and, in it, a small "更多" with a downward chevron. It
// shows only while entries lie below the visible part, and a click on it scrolls the
// list down by a page. The list itself stays reachable by wheel and by Tab.

#include <QWidget>

class QScrollArea;

class SidebarScrollCue final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 34;

  // Lies over the bottom of `scroll`'s viewport and follows its scrolling.
  explicit SidebarScrollCue(QScrollArea* scroll);

  // Shows or hides the cue for the list's current size and scroll position.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QScrollArea* _scroll = nullptr;
};
