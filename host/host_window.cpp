#include "host_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <cmath>

#include "data/catalog.h"
#include "services/asset_paths.h"
#include "services/window_controls.h"
#include "typeloom_app.h"
#ifdef Q_OS_WIN
#include "services/system_appearance.h"
#include "win32/win32_frame.h"
#endif

namespace {

#ifdef Q_OS_WIN
// The desktop's dark preference and text size, as the registry holds them now.
void readSystemSettings() {
  SystemAppearance::instance().setPrefersDark(win32frame::appsUseDarkTheme());
  SystemAppearance::instance().setTextScale(win32frame::accessibilityTextScale());
}

BOOL CALLBACK subclassChildWindow(HWND child, LPARAM /*unused*/) {
  win32frame::subclassChild(child);
  return TRUE;
}
#endif

// Off by default; QT_LOGGING_RULES="typeloom.host.info=true" reports start-up milestones,
// which is how the installation check knows the installed program drew its first frame.
Q_LOGGING_CATEGORY(lcHost, "typeloom.host", QtWarningMsg)

constexpr QSize kMinimumDeviceSize(960, 640);

Qt::Edges edgesOf(WindowRegion region) {
  switch (region) {
    case WindowRegion::left:
      return Qt::LeftEdge;
    case WindowRegion::right:
      return Qt::RightEdge;
    case WindowRegion::top:
      return Qt::TopEdge;
    case WindowRegion::bottom:
      return Qt::BottomEdge;
    case WindowRegion::topLeft:
      return Qt::TopEdge | Qt::LeftEdge;
    case WindowRegion::topRight:
      return Qt::TopEdge | Qt::RightEdge;
    case WindowRegion::bottomLeft:
      return Qt::BottomEdge | Qt::LeftEdge;
    case WindowRegion::bottomRight:
      return Qt::BottomEdge | Qt::RightEdge;
    case WindowRegion::client:
    case WindowRegion::caption:
      break;
  }
  return {};
}

Qt::CursorShape cursorFor(WindowRegion region) {
  switch (region) {
    case WindowRegion::left:
    case WindowRegion::right:
      return Qt::SizeHorCursor;
    case WindowRegion::top:
    case WindowRegion::bottom:
      return Qt::SizeVerCursor;
    case WindowRegion::topLeft:
    case WindowRegion::bottomRight:
      return Qt::SizeFDiagCursor;
    case WindowRegion::topRight:
    case WindowRegion::bottomLeft:
      return Qt::SizeBDiagCursor;
    case WindowRegion::client:
    case WindowRegion::caption:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

HostWindow::HostWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("键织"));
  resize(1280, 720);
  move(10, 10);
  setMouseTracking(true);
  // The native window exists from here on, hidden, so its events can be watched.
  winId();
  windowHandle()->installEventFilter(this);
  connect(windowHandle(), &QWindow::screenChanged, this, [this] { updateMinimumSize(); });
  updateMinimumSize();
#ifdef Q_OS_WIN
  // Windows draws the frame: a thick frame without a caption, so the system snaps,
  // animates and resizes the window, while the hit test gives the application's title
  // bar its caption behaviour (nativeEvent).
  win32frame::prepareWindow(reinterpret_cast<HWND>(winId()));
  readSystemSettings();
#endif
}

#ifdef Q_OS_WIN
bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (eventType == "windows_generic_MSG") {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SETTINGCHANGE) {
      readSystemSettings();
    } else if (msg->message == WM_SHOWWINDOW && msg->wParam == TRUE) {
      // Native child windows (video, GL) would otherwise swallow the caption.
      EnumChildWindows(msg->hwnd, subclassChildWindow, 0);
    }
    LRESULT answer = 0;
    if (win32frame::handleFrameMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam,
                                       &answer)) {
      *result = answer;
      return true;
    }
  }
  return QWidget::nativeEvent(eventType, message, result);
}
#endif

HostWindow::~HostWindow() {
  if (_cursorOverridden) {
    QGuiApplication::restoreOverrideCursor();
  }
}

void HostWindow::showRoot(TypeloomApp* root) {
  _root = root;
  root->setParent(this);
  root->setGeometry(rect());
  root->show();
  // The window stays unmapped until the application has laid out and polished its
  // first frame and painted its root, so no half-built window flashes up, also where
  // window opacity means nothing. That happens off screen once the event loop runs
  // (layouts settled); the window then appears and paints with everything in place.
  connect(root, &TypeloomApp::firstFramePainted, this, [this] {
    show();
    // Showing posts each widget a request to repaint itself, which would arrive after
    // the window's first exposure and paint the whole frame a second time. Taken now,
    // they only mark what that first exposure paints anyway.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // The look-up runs only when the message is wanted.
    const auto contentFolder = [] {
      return QFileInfo(AssetPaths::find(QStringLiteral("data/catalog.json"))).path();
    };
    qCInfo(lcHost).noquote() << "first frame painted; content from" << contentFolder()
                             << (Catalog::instance().readFromImage() ? "(image)" : "(JSON files)");
  });
  _firstFrameDue = true;
  QTimer::singleShot(0, this, &HostWindow::drawFirstFrame);
}

void HostWindow::holdFirstFrame(int maxMs) {
  _firstFrameHeld = true;
  QTimer::singleShot(maxMs, this, &HostWindow::releaseFirstFrame);
}

void HostWindow::releaseFirstFrame() {
  _firstFrameHeld = false;
  drawFirstFrame();
}

void HostWindow::drawFirstFrame() {
  if (_firstFrameHeld || !_firstFrameDue || _root == nullptr) {
    return;
  }
  _firstFrameDue = false;
  // One pixel is enough to settle every layout and style and to have the root paint;
  // rasterizing the whole frame off screen only to throw it away would cost a
  // window-sized buffer and the time to fill it.
  _root->grab(QRect(0, 0, 1, 1));
}

void HostWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_root != nullptr) {
    _root->setGeometry(rect());
  }
}

void HostWindow::closeEvent(QCloseEvent* event) {
  if (_root != nullptr && !_root->confirmClose()) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

void HostWindow::updateMinimumSize() {
  const qreal dpr = windowHandle() != nullptr ? windowHandle()->devicePixelRatio() : 1.0;
  setMinimumSize(static_cast<int>(std::ceil(kMinimumDeviceSize.width() / dpr)),
                 static_cast<int>(std::ceil(kMinimumDeviceSize.height() / dpr)));
}

WindowRegion HostWindow::regionAt(QPointF pos) const {
  // Qt positions are already in logical pixels, so the frame sizes apply unscaled.
  return windowHitTest(pos.x(), pos.y(), width(), height(), 1.0, isMaximized() || isFullScreen());
}

void HostWindow::showResizeCursor(WindowRegion region) {
  const bool border = isResizeRegion(region);
  if (border) {
    const QCursor cursor(cursorFor(region));
    if (_cursorOverridden) {
      QGuiApplication::changeOverrideCursor(cursor);
    } else {
      QGuiApplication::setOverrideCursor(cursor);
      _cursorOverridden = true;
    }
  } else if (_cursorOverridden) {
    QGuiApplication::restoreOverrideCursor();
    _cursorOverridden = false;
  }
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle()) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::Expose:
      // The window paints its first exposure before this event returns.
      if (!_firstFrameShown && isVisible()) {
        _firstFrameShown = true;
        QTimer::singleShot(0, this, &HostWindow::firstFrameShown);
      }
      break;
    case QEvent::MouseMove: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() == Qt::NoButton) {
        showResizeCursor(regionAt(mouse->position()));
        break;
      }
      if (_captionPressed) {
        // Moving starts past the drag threshold, so a double click stays a double click.
        if ((mouse->position() - _captionPressPos).manhattanLength() >=
            QGuiApplication::styleHints()->startDragDistance()) {
          _captionPressed = false;
          WindowControls::moveWithPointer(windowHandle(), mouse->globalPosition().toPoint());
        }
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:
      if (_captionPressed) {
        _captionPressed = false;
        return true;
      }
      break;
    case QEvent::Leave:
      showResizeCursor(WindowRegion::client);
      break;
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) {
        break;
      }
      const WindowRegion region = regionAt(mouse->position());
      if (region == WindowRegion::caption) {
        _captionPressed = true;
        _captionPressPos = mouse->position();
        return true;
      }
      if (isResizeRegion(region)) {
        WindowControls::resizeWithPointer(windowHandle(), edgesOf(region),
                                          mouse->globalPosition().toPoint());
        return true;
      }
      break;
    }
    case QEvent::MouseButtonDblClick: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton &&
          regionAt(mouse->position()) == WindowRegion::caption) {
        _captionPressed = false;
        if (isMaximized()) {
          showNormal();
        } else {
          showMaximized();
        }
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}
