#include "services/window_controls.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QWindow>

#include <algorithm>
#include <cstdio>

WindowControls& WindowControls::instance() {
  static WindowControls* controls = new WindowControls();  // lives until the process ends
  return *controls;
}

void WindowControls::initialize() {
  if (_bound || _unavailable) {
    return;
  }
  if (QStandardPaths::isTestModeEnabled()) {
    _unavailable = true;
    return;
  }
  _bound = true;
  std::fputs("[titlebar] window controls bound\n", stderr);
}

QWindow* WindowControls::window() const {
  QWindow* found = QGuiApplication::focusWindow();
  if (found == nullptr) {
    for (QWindow* candidate : QGuiApplication::topLevelWindows()) {
      if (candidate->isVisible() && candidate->type() == Qt::Window) {
        found = candidate;
        break;
      }
    }
  }
  while (found != nullptr && found->parent() != nullptr) {
    found = found->parent();
  }
  return found;
}

bool WindowControls::isMaximized() const {
  if (!_bound) {
    return false;
  }
  const QWindow* w = window();
  return w != nullptr && (w->windowStates() & Qt::WindowMaximized);
}

void WindowControls::minimize() {
  if (QWindow* w = _bound ? window() : nullptr) {
    w->showMinimized();
  }
}

void WindowControls::toggleMaximize() {
  QWindow* w = _bound ? window() : nullptr;
  if (w == nullptr) {
    return;
  }
  if (w->windowStates() & Qt::WindowMaximized) {
    w->showNormal();
  } else {
    w->showMaximized();
  }
}

void WindowControls::close() {
  if (QWindow* w = _bound ? window() : nullptr) {
    w->close();
  }
}

void WindowControls::startDrag() {
  if (QWindow* w = _bound ? window() : nullptr) {
    moveWithPointer(w);
  }
}

void WindowControls::startResize(Qt::Edges edges) {
  if (QWindow* w = _bound ? window() : nullptr) {
    resizeWithPointer(w, edges);
  }
}

void WindowControls::moveWithPointer(QWindow* window) {
  if (window == nullptr || (window->windowStates() & Qt::WindowMaximized)) {
    return;
  }
  if (!window->startSystemMove()) {
    instance().beginManualGesture(window, true, {});
  }
}

void WindowControls::resizeWithPointer(QWindow* window, Qt::Edges edges) {
  if (window == nullptr || edges == Qt::Edges() || (window->windowStates() & Qt::WindowMaximized)) {
    return;
  }
  if (!window->startSystemResize(edges)) {
    instance().beginManualGesture(window, false, edges);
  }
}

void WindowControls::beginManualGesture(QWindow* window, bool move, Qt::Edges edges) {
  endManualGesture();
  _gestureWindow = window;
  _gestureIsMove = move;
  _gestureEdges = edges;
  _gestureStartPointer = QCursor::pos();
  _gestureStartGeometry = window->geometry();
  window->installEventFilter(this);
}

bool WindowControls::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _gestureWindow) {
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton)) {
      endManualGesture();
      return false;
    }
    const QPoint delta = mouse->globalPosition().toPoint() - _gestureStartPointer;
    QRect g = _gestureStartGeometry;
    if (_gestureIsMove) {
      g.moveTopLeft(g.topLeft() + delta);
    } else {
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
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    endManualGesture();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void WindowControls::endManualGesture() {
  if (_gestureWindow != nullptr) {
    _gestureWindow->removeEventFilter(this);
  }
  _gestureWindow = nullptr;
}
