// The host window's hit test: caption band, the application's button strip and the
// resize borders, at 100 % and 150 % display scale, normal and maximised.
#include <QStandardPaths>
#include <QTest>

#include "services/window_frame.h"

// Lets the data table carry the enum: addColumn and QFETCH pass cells through Qt's meta-type
// system, which has to know the type.
Q_DECLARE_METATYPE(WindowRegion)

class TestWindowFrame : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Points QStandardPaths at its test locations, so that nothing run from here can reach the
  // user's own settings or data.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The rows sit on both sides of each limit, so a shift of one pixel fails a named row. At 96 DPI
  // they pin a band of 46 rows (y 0 to 45), a button strip of 180 columns (1280 - 1100) and a left
  // border that still includes x = 6.
  void hitTest_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<WindowRegion>("expected");

    // 96 DPI, a 1280 × 720 window.
    QTest::newRow("96: top-left corner") << 1.0 << false << QPointF(5, 5) << WindowRegion::topLeft;
    QTest::newRow("96: top border") << 1.0 << false << QPointF(640, 3) << WindowRegion::top;
    QTest::newRow("96: caption band") << 1.0 << false << QPointF(640, 20) << WindowRegion::caption;
    QTest::newRow("96: application buttons")
        << 1.0 << false << QPointF(1200, 20) << WindowRegion::client;
    // Three pixels from the right edge is inside the border, yet the answer is client: within the
    // band the strip has to be tested before the borders, or the outermost button would resize the
    // window at its edge.
    QTest::newRow("96: buttons win over the right border in the band")
        << 1.0 << false << QPointF(1277, 20) << WindowRegion::client;
    QTest::newRow("96: buttons win over the top border")
        << 1.0 << false << QPointF(1277, 2) << WindowRegion::client;
    QTest::newRow("96: right border") << 1.0 << false << QPointF(1277, 300) << WindowRegion::right;
    QTest::newRow("96: content") << 1.0 << false << QPointF(640, 300) << WindowRegion::client;
    QTest::newRow("96: left border") << 1.0 << false << QPointF(6, 300) << WindowRegion::left;
    QTest::newRow("96: just inside the left border")
        << 1.0 << false << QPointF(7, 300) << WindowRegion::client;
    QTest::newRow("96: bottom-right corner")
        << 1.0 << false << QPointF(1279, 719) << WindowRegion::bottomRight;
    QTest::newRow("96: bottom-left corner")
        << 1.0 << false << QPointF(0, 716) << WindowRegion::bottomLeft;
    QTest::newRow("96: bottom border") << 1.0 << false << QPointF(640, 715) << WindowRegion::bottom;
    QTest::newRow("96: last row of the band")
        << 1.0 << false << QPointF(640, 45) << WindowRegion::caption;
    QTest::newRow("96: first row below the band")
        << 1.0 << false << QPointF(640, 46) << WindowRegion::client;
    QTest::newRow("96: left of the button strip")
        << 1.0 << false << QPointF(1099, 20) << WindowRegion::caption;
    QTest::newRow("96: first column of the strip")
        << 1.0 << false << QPointF(1100, 20) << WindowRegion::client;
    // The same point is topLeft in the normal window. Maximised, the borders drop out and the
    // point falls through to the band.
    QTest::newRow("96 maximised: no top-left corner")
        << 1.0 << true << QPointF(5, 5) << WindowRegion::caption;
    QTest::newRow("96 maximised: no right border")
        << 1.0 << true << QPointF(1277, 300) << WindowRegion::client;
    QTest::newRow("96 maximised: top row is caption")
        << 1.0 << true << QPointF(640, 0) << WindowRegion::caption;

    // 144 DPI: band 69, button strip 270, border 9; a 1920 × 1080 window.
    QTest::newRow("144: inside the taller band")
        << 1.5 << false << QPointF(960, 68) << WindowRegion::caption;
    // The band scales with the display: 46 × 1.5 = 69, so row 68 is the last caption row and row
    // 69 the first of the content.
    QTest::newRow("144: below the band")
        << 1.5 << false << QPointF(960, 69) << WindowRegion::client;
    // The strip is 180 × 1.5 = 270 wide and starts at 1920 - 270 = 1650, which already belongs to
    // the buttons.
    QTest::newRow("144: wider button strip")
        << 1.5 << false << QPointF(1650, 30) << WindowRegion::client;
    QTest::newRow("144: left of the strip")
        << 1.5 << false << QPointF(1649, 30) << WindowRegion::caption;
    // The border is 6 × 1.5 = 9, and its limit is inclusive here as at 96 DPI: x = 9 resizes, x =
    // 10 does not.
    QTest::newRow("144: thicker left border")
        << 1.5 << false << QPointF(9, 500) << WindowRegion::left;
    QTest::newRow("144: past the left border")
        << 1.5 << false << QPointF(10, 500) << WindowRegion::client;
    QTest::newRow("144: top border") << 1.5 << false << QPointF(960, 9) << WindowRegion::top;
    QTest::newRow("144: bottom-right corner")
        << 1.5 << false << QPointF(1915, 1075) << WindowRegion::bottomRight;
    QTest::newRow("144 maximised: border is content")
        << 1.5 << true << QPointF(5, 500) << WindowRegion::client;
    QTest::newRow("144 maximised: band still caption")
        << 1.5 << true << QPointF(5, 60) << WindowRegion::caption;
    QTest::newRow("144 maximised: strip still buttons")
        << 1.5 << true << QPointF(1900, 5) << WindowRegion::client;
  }
  void hitTest() {
    QFETCH(qreal, scale);
    QFETCH(bool, maximized);
    QFETCH(QPointF, point);
    QFETCH(WindowRegion, expected);
    // The window size follows from the scale and is not a column, so a row with any scale other
    // than 1.0 is measured against 1920 × 1080. The exact comparison works because the literal
    // arrives unchanged from the row.
    const QSizeF size = scale == 1.0 ? QSizeF(1280, 720) : QSizeF(1920, 1080);
    QCOMPARE(windowHitTest(point.x(), point.y(), size.width(), size.height(), scale, maximized),
             expected);
  }
};

// The hit test takes plain numbers and no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestWindowFrame)
#include "test_window_frame.moc"
