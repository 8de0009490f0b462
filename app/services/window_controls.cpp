/*
 * Carries out the title bar's commands and the pointer gestures behind them. On Windows minimise,
 * maximise, close and startDrag go through one shared table of user32 functions, elsewhere through
 * the QWindow that window() finds; startResize takes the Qt route on both. The static move and
 * resize functions ask the platform first and, when it declines, hand over to the singleton, which
 * follows the pointer through an event filter. They do not consult _bound, so they work before
 * initialize too. The _gesture fields hold one manual gesture at a time.
 */
#include "services/window_controls.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/window_frame.h"
#ifdef Q_OS_WIN
#include "services/window_controls_user32.h"
#endif

namespace {

#ifdef Q_OS_WIN
// On Windows the commands go to user32 directly, on the root of the foreground window.
User32WindowCommands& user32() {
  static User32WindowCommands commands;
  return commands;
}
#endif

bool maximized(const QWindow* window) {
  return (window->windowStates() & Qt::WindowMaximized) != 0;
}

// The size a maximised window had before it was maximised. A window that started
// maximised has none on record; it gets three quarters of the maximised size.
QSize normalSizeOf(QWindow* window) {
  // Only a widget records its normal geometry, so the window is mapped back to its widget through
  // the native id; a plain QWindow falls through to the estimate.
  if (const QWidget* widget = QWidget::find(window->winId())) {
    const QSize normal = widget->normalGeometry().size();
    if (normal.isValid() && !normal.isEmpty()) {
      return normal;
    }
  }
  // A 1920 × 1080 window gives 1440 × 810, raised to the minimum size where that is larger.
  return (window->geometry().size() * 3 / 4).expandedTo(window->minimumSize());
}

}  // namespace

WindowControls& WindowControls::instance() {
  static WindowControls* controls = new WindowControls();  // lives until the process ends
  return *controls;
}

void WindowControls::initialize() {
  // Both flags latch, so a failed bind is not tried again.
  if (_bound || _unavailable) {
    return;
  }
  if (QStandardPaths::isTestModeEnabled()) {
    _unavailable = true;
    return;
  }
#ifdef Q_OS_WIN
  std::string error;
  if (!user32().bind(error)) {
    _unavailable = true;
    std::fprintf(stderr, "[titlebar] binding failed: %s\n", error.c_str());
    return;
  }
#endif
  _bound = true;
  std::fputs("[titlebar] window controls bound\n", stderr);
}

QWindow* WindowControls::window() const {
  QWindow* found = QGuiApplication::focusWindow();
  if (found == nullptr) {
    // Without a focused window the first visible one of exactly type Qt::Window is taken, which
    // passes over dialogs, popups and tool windows.
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
      if (candidate->isVisible() && candidate->type() == Qt::Window) {
        found = candidate;
        break;
      }
    }
  }
  // Focus may be in an embedded child window, while the commands are meant for its outermost
  // parent.
  while (found != nullptr && found->parent() != nullptr) {
    found = found->parent();
  }
  return found;
}

bool WindowControls::isMaximized() const {
  if (!_bound) {
    return false;
  }
#ifdef Q_OS_WIN
  return user32().isMaximized();
#else
  const QWindow* w = window();
  return w != nullptr && (w->windowStates() & Qt::WindowMaximized);
#endif
}

void WindowControls::minimize() {
#ifdef Q_OS_WIN
  if (_bound) {
    user32().minimize();
  }
#else
  if (QWindow* w = _bound ? window() : nullptr) {
    w->showMinimized();
  }
#endif
}

void WindowControls::toggleMaximize() {
#ifdef Q_OS_WIN
  if (_bound) {
    user32().toggleMaximize();
  }
#else
  QWindow* w = _bound ? window() : nullptr;
  if (w == nullptr) {
    return;
  }
  if (w->windowStates() & Qt::WindowMaximized) {
    w->showNormal();
  } else {
    w->showMaximized();
  }
#endif
}

void WindowControls::close() {
#ifdef Q_OS_WIN
  if (_bound) {
    user32().close();
  }
#else
  if (QWindow* w = _bound ? window() : nullptr) {
    w->close();
  }
#endif
}

void WindowControls::startDrag() {
#ifdef Q_OS_WIN
  if (_bound) {
    user32().startDrag();
  }
#else
  if (QWindow* w = _bound ? window() : nullptr) {
    moveWithPointer(w, QCursor::pos());
  }
#endif
}

void WindowControls::startResize(Qt::Edges edges) {
  if (QWindow* w = _bound ? window() : nullptr) {
    resizeWithPointer(w, edges, QCursor::pos());
  }
}

QRect WindowControls::restoredUnderPointer(const QRect& maximized, QSize normalSize,
                                           QPoint globalPointer) {
  // With a maximised area 1920 wide at x 0, a normal width of 1000 and the pointer at x 960, the
  // fraction is 0.5, dx is 500 and the window's left edge lands at 460.
  const qreal across =
      maximized.width() > 0 ? qreal(globalPointer.x() - maximized.left()) / maximized.width() : 0.0;
  const int buttonsStart = normalSize.width() - window_frame::kButtonStripWidth - 1;
  // At x 1800 the same window would give 938, which is cut to 819, one pixel left of the button
  // strip. The inner max keeps the upper bound from dropping below 0 for a very narrow window, as
  // std::clamp requires.
  const int dx = std::clamp(static_cast<int>(std::lround(across * normalSize.width())), 0,
                            std::max(0, buttonsStart));
  const int dy =
      std::clamp(globalPointer.y() - maximized.top(), 0, std::max(0, normalSize.height() - 1));
  return {globalPointer - QPoint(dx, dy), normalSize};
}

void WindowControls::moveWithPointer(QWindow* window, QPoint globalPointer) {
  if (window == nullptr) {
    return;
  }
  if (maximized(window)) {
    // Computed before showNormal, because it needs the geometry the window has while still
    // maximised.
    const QRect target =
        restoredUnderPointer(window->geometry(), normalSizeOf(window), globalPointer);
    window->showNormal();
    window->setGeometry(target);
  }
  if (!window->startSystemMove()) {
    instance().beginManualGesture(window, true, {}, globalPointer);
  }
}

void WindowControls::resizeWithPointer(QWindow* window, Qt::Edges edges, QPoint globalPointer) {
  if (window == nullptr || edges == Qt::Edges() || maximized(window)) {
    return;
  }
  if (!window->startSystemResize(edges)) {
    instance().beginManualGesture(window, false, edges, globalPointer);
  }
}

void WindowControls::beginManualGesture(QWindow* window, bool move, Qt::Edges edges,
                                        QPoint globalPointer) {
  // Takes the filter off the window of an earlier gesture before its pointer is overwritten.
  endManualGesture();
  _gestureWindow = window;
  _gestureIsMove = move;
  _gestureEdges = edges;
  _gestureStartPointer = globalPointer;
  // Each move is applied to this starting geometry, not to the last one, so clamping at the
  // minimum size leaves no accumulated drift.
  _gestureStartGeometry = window->geometry();
  window->installEventFilter(this);
}

bool WindowControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _gestureWindow) {
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The release may have gone elsewhere; a move without the left button held therefore ends the
    // gesture too.
    if (!(mouse->buttons() & Qt::LeftButton)) {
      endManualGesture();
      return false;
    }
    // Global coordinates are needed because the window itself moves, which shifts local ones.
    const QPoint delta = mouse->globalPosition().toPoint() - _gestureStartPointer;
    QRect g = _gestureStartGeometry;
    if (_gestureIsMove) {
      g.moveTopLeft(g.topLeft() + delta);
    } else {
      // The dragged edge stops where the minimum size is reached, and the opposite edge stays put.
      // QRect's right is left + width - 1, hence the ones: with right 499 and a minimum width of
      // 300, left stops at 200.
      const QSize min = _gestureWindow->minimumSize();
      if (_gestureEdges & Qt::LeftEdge)
        g.setLeft(std::min(g.left() + delta.x(), g.right() - min.width() + 1));
      if (_gestureEdges & Qt::RightEdge)
        g.setRight(std::max(g.right() + delta.x(), g.left() + min.width() - 1));
      if (_gestureEdges & Qt::TopEdge)
        g.setTop(std::min(g.top() + delta.y(), g.bottom() - min.height() + 1));
      if (_gestureEdges & Qt::BottomEdge)
        g.setBottom(std::max(g.bottom() + delta.y(), g.top() + min.height() - 1));
    }
    _gestureWindow->setGeometry(g);
    // Consumes the event so that the window does not also handle it as ordinary pointer input.
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    endManualGesture();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void WindowControls::endManualGesture() {
  // The QPointer is null when the window was destroyed during the gesture.
  if (_gestureWindow != nullptr) {
    _gestureWindow->removeEventFilter(this);
  }
  _gestureWindow = nullptr;
}
