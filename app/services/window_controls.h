#pragma once
// The window commands of the title bar: minimise, maximise or restore, close, and
// moving the window with the pointer. They act on the application's top-level window
// in the foreground, looked up anew for every command. The commands are bound once,
// after the first frame (`initialize`); before that, and for good when the automated
// test harness runs the application, every command does nothing and `isMaximized` is
// false. On Windows the commands call user32 directly (window_controls_user32); elsewhere
// they go through Qt. Dragging a maximised window first restores it under the pointer,
// the way desktop windows behave. Where the platform cannot move a window itself, the window
// follows the pointer until the button is released. UI thread only.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWindow;

class WindowControls final : public QObject {
  Q_OBJECT

 public:
  static WindowControls& instance();

  // Binds the commands; does nothing when already bound or unavailable. Under the
  // test harness the commands become unavailable instead.
  void initialize();
  bool isBound() const { return _bound; }
  bool isUnavailable() const { return _unavailable; }

  bool isMaximized() const;
  void minimize();
  void toggleMaximize();
  void close();
  // Starts moving the window with the pointer (the left button must be down).
  void startDrag();
  // Starts resizing the window from `edges` with the pointer.
  void startResize(Qt::Edges edges);

  // Moves or resizes `window` with the pointer (the left button is down, the pointer at
  // `globalPointer`): the platform's own move or resize loop where there is one,
  // otherwise by hand until the button is released. A maximised window is restored to
  // its normal size under the pointer before it moves, and is not resized. For the
  // host window, which knows its window.
  static void moveWithPointer(QWindow* window, QPoint globalPointer);
  static void resizeWithPointer(QWindow* window, Qt::Edges edges, QPoint globalPointer);

  // Where a window maximised at `maximized` goes when it is restored to `normalSize`
  // while the pointer at `globalPointer` holds its caption: the pointer keeps its
  // relative place across the width (never over the application's buttons at the right
  // end) and its distance from the top.
  static QRect restoredUnderPointer(const QRect& maximized, QSize normalSize, QPoint globalPointer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowControls() = default;
  // The top-level window in the foreground, or null.
  QWindow* window() const;
  void beginManualGesture(QWindow* window, bool move, Qt::Edges edges, QPoint globalPointer);
  void endManualGesture();

  bool _bound = false;
  bool _unavailable = false;

  // A move or resize done by hand where the platform cannot do it.
  QPointer<QWindow> _gestureWindow;
  Qt::Edges _gestureEdges;
  bool _gestureIsMove = false;
  QPoint _gestureStartPointer;
  QRect _gestureStartGeometry;
};
