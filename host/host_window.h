#pragma once
// The program's one window: frameless, titled "键织", 1280 × 720 at (10, 10), never
// smaller than 960 × 640 device pixels. The application draws everything inside it,
// its title bar included; the window gives that title bar its behaviour: a press in
// the caption band (the top 46 pixels except the right-most 180, where the
// application's buttons are) and a drag moves the window, a double click there maximises or
// restores it, and the 6-pixel borders resize it; dragging the caption of a maximised
// window restores it under the pointer. The window is not shown at all until the
// application has drawn its first frame. However it is closed (the title bar, the
// system), the application has the last word (TypeloomApp::confirmClose). On Windows
// the system does the moving and resizing: the window answers its frame messages with
// the Win32 module of win32/ and reads the desktop's dark and text-size settings.

#include <QWidget>

#include "main.h"
#include "services/window_frame.h"

class HostWindow final : public QWidget, public RootHost {
  Q_OBJECT

 public:
  explicit HostWindow(QWidget* parent = nullptr);
  ~HostWindow() override;

  void showRoot(TypeloomApp* root) override;

  // Holds the first frame back until `releaseFirstFrame`, at most `maxMs`: for a
  // setting that should be in place before the window opens.
  void holdFirstFrame(int maxMs);
  void releaseFirstFrame();

 Q_SIGNALS:
  // The window is on screen with its first frame: the moment for work that should not
  // delay that frame.
  void firstFrameShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
#ifdef Q_OS_WIN
  // The Win32 frame: caption band, borders, maximised inset, minimum size, dark frame.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

 private:
  WindowRegion regionAt(QPointF pos) const;
  void updateMinimumSize();
  void showResizeCursor(WindowRegion region);

  void drawFirstFrame();

  TypeloomApp* _root = nullptr;
  bool _firstFrameHeld = false;
  bool _firstFrameDue = false;
  bool _firstFrameShown = false;
  bool _cursorOverridden = false;
  bool _captionPressed = false;
  QPointF _captionPressPos;
};
