// The host window's caption band with the real window: dragging the caption of a
// maximised window restores it under the pointer and then moves it; a press that does
// not move leaves it maximised; a double click toggles maximising. And the window stays
// hidden until the application has drawn its first frame, also when a setting holds it,
// paints that frame once, and says once when it is on screen.
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "data/catalog.h"
#include "host_window.h"
#include "services/clock.h"
#include "services/window_controls.h"
#include "store/app_store.h"
#include "support/test_support.h"
#include "typeloom_app.h"

// Counts the paints of the widgets it watches that reach the screen (their window shown).
class OnScreenPaints : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && static_cast<QWidget*>(watched)->window()->isVisible())
      ++count;
    return false;
  }
};

class TestHostWindow : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void hiddenUntilFirstFrame_data() {
    QTest::addColumn<bool>("held");
    QTest::newRow("shown once the first frame is drawn") << false;
    QTest::newRow("held for a setting, then shown") << true;
  }
  void hiddenUntilFirstFrame() {
    QFETCH(bool, held);
    Catalog::load({testsupport::sourceAssetsPath()});
    QTemporaryDir dir;
    ManualClock clock;
    AppStore store(clock, dir.path());
    store.load(Catalog::instance());
    HostWindow window;
    auto* root = new TypeloomApp(store);
    bool visibleAtFirstFrame = true;
    connect(root, &TypeloomApp::firstFramePainted, this,
            [&] { visibleAtFirstFrame = window.isVisible(); });
    OnScreenPaints onScreenPaints;
    root->installEventFilter(&onScreenPaints);
    int shownSignals = 0;
    bool exposedWhenShown = false;
    connect(&window, &HostWindow::firstFrameShown, this, [&] {
      ++shownSignals;
      exposedWhenShown = window.windowHandle()->isExposed();
    });
    if (held) {
      window.holdFirstFrame(60'000);
    }
    window.showRoot(root);
    QVERIFY(!window.isVisible());
    if (held) {
      for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
      }
      QVERIFY2(!window.isVisible(), "the held window opened");
      window.releaseFirstFrame();
    }
    QTRY_VERIFY(window.isVisible());
    QVERIFY2(!visibleAtFirstFrame, "the frame was drawn before the window appeared");
    QCOMPARE(window.windowOpacity(), 1.0);  // never shown see-through
    QTRY_COMPARE(shownSignals, 1);
    QVERIFY(exposedWhenShown);
    for (int i = 0; i < 5; ++i) {
      QCoreApplication::processEvents();
    }
    QCOMPARE(onScreenPaints.count, 1);  // the first frame is painted once
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QCOMPARE(shownSignals, 1);  // only the first time
  }

  void restoredUnderPointer_data() {
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("expected");
    // Maximised over 1920 × 1040 at (0, 0); the normal size is 1280 × 720.
    QTest::newRow("pointer at the middle keeps the middle")
        << QPoint(960, 20) << QRect(320, 0, 1280, 720);
    QTest::newRow("pointer near the left edge stays near the left edge")
        << QPoint(96, 10) << QRect(32, 0, 1280, 720);
    QTest::newRow("pointer by the buttons lands left of the narrower window's buttons")
        << QPoint(1700, 30) << QRect(1700 - 1099, 0, 1280, 720);
  }
  void restoredUnderPointer() {
    QFETCH(QPoint, pointer);
    QFETCH(QRect, expected);
    QCOMPARE(
        WindowControls::restoredUnderPointer(QRect(0, 0, 1920, 1040), QSize(1280, 720), pointer),
        expected);
  }

  void draggingMaximisedCaptionRestoresUnderPointerAndMoves() {
    HostWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize normalSize = window.size();
    window.showMaximized();
    QTRY_VERIFY(window.isMaximized());
    QWindow* native = window.windowHandle();
    const QRect maximized = native->geometry();
    QVERIFY(maximized.width() > 0);

    const QPoint press(maximized.width() / 2, 20);
    QTest::mousePress(native, Qt::LeftButton, {}, press);
    const QPoint moved = press + QPoint(30, 12);
    QTest::mouseMove(native, moved);

    QTRY_VERIFY(!window.isMaximized());
    QCOMPARE(native->geometry().size(), normalSize);
    const QPoint pointer = maximized.topLeft() + moved;
    QVERIFY2(native->geometry().contains(pointer), "the pointer is over the restored window");
    // The pointer keeps its share of the width and its height in the caption band.
    QCOMPARE(pointer.x() - native->geometry().left(),
             qRound(qreal(moved.x()) / maximized.width() * normalSize.width()));
    QCOMPARE(pointer.y() - native->geometry().top(), moved.y());

    // The window follows the pointer until the button is released.
    const QRect restored = native->geometry();
    QTest::mouseMove(native, native->mapFromGlobal(pointer + QPoint(50, 40)));
    QTRY_COMPARE(native->geometry().topLeft(), restored.topLeft() + QPoint(50, 40));
    QTest::mouseRelease(native, Qt::LeftButton, {},
                        native->mapFromGlobal(pointer + QPoint(50, 40)));
    QTest::mouseMove(native, QPoint(10, 200));
    QCOMPARE(native->geometry().topLeft(), restored.topLeft() + QPoint(50, 40));
  }

  void pressWithoutMovementKeepsMaximised() {
    HostWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMaximized();
    QTRY_VERIFY(window.isMaximized());
    QWindow* native = window.windowHandle();
    QTest::mousePress(native, Qt::LeftButton, {}, QPoint(300, 20));
    QTest::mouseMove(native, QPoint(301, 20));
    QTest::mouseRelease(native, Qt::LeftButton, {}, QPoint(301, 20));
    QVERIFY(window.isMaximized());
  }

  void doubleClickOnCaptionTogglesMaximised() {
    HostWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow* native = window.windowHandle();
    QTest::mouseDClick(native, Qt::LeftButton, {}, QPoint(300, 20));
    QTRY_VERIFY(window.isMaximized());
    QTest::mouseDClick(native, Qt::LeftButton, {}, QPoint(300, 20));
    QTRY_VERIFY(!window.isMaximized());
  }
};

QTEST_MAIN(TestHostWindow)
#include "test_host_window.moc"
