// The shared controls: grid columns, buttons with and without actions, hover regions,
// cards with their shadows, and transitions that do not run while hidden.
#include <QEnterEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "controls/common/animated_flag.h"
#include "controls/common/app_card.h"
#include "controls/common/card_painter.h"
#include "controls/common/figure_texts.h"
#include "controls/common/hoverable.h"
#include "controls/common/icon_btn.h"
#include "controls/common/primary_button.h"
#include "controls/common/responsive_grid.h"
#include "controls/common/secondary_button.h"
#include "controls/common/shadow_layer.h"
#include "support/test_support.h"
#include "theme.h"

namespace {

// A tile of a fixed height whatever its width.
class FixedTile final : public QWidget {
 public:
  explicit FixedTile(int height) : _height(height) {}
  QSize sizeHint() const override { return {10, _height}; }

 private:
  int _height = 0;
};

void hover(QWidget* widget, bool inside) {
  if (inside) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
  }
}

}  // namespace

class TestControls : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void gridColumns_data() {
    QTest::addColumn<qreal>("minTile");
    QTest::addColumn<qreal>("spacing");
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("tileWidth");
    QTest::newRow("home stats at 700: three of 224") << 170.0 << 14.0 << 4 << 700.0 << 3 << 224.0;
    QTest::newRow("narrower than one tile: one of 150")
        << 170.0 << 14.0 << 4 << 150.0 << 1 << 150.0;
    QTest::newRow("wide is capped at max columns") << 170.0 << 14.0 << 4 << 2000.0 << 4 << 489.5;
    QTest::newRow("two of 320 fit exactly at 656") << 320.0 << 16.0 << 2 << 656.0 << 2 << 320.0;
    QTest::newRow("one pixel less: one of 655") << 320.0 << 16.0 << 2 << 655.0 << 1 << 655.0;
    QTest::newRow("max one column is full width") << 100.0 << 10.0 << 1 << 900.0 << 1 << 900.0;
  }
  void gridColumns() {
    QFETCH(qreal, minTile);
    QFETCH(qreal, spacing);
    QFETCH(int, maxColumns);
    QFETCH(qreal, width);
    QFETCH(int, columns);
    QFETCH(qreal, tileWidth);
    const GridMetrics m = responsiveGridMetrics(width, minTile, spacing, maxColumns);
    QCOMPARE(m.columns, columns);
    QCOMPARE(m.tileWidth, tileWidth);
  }

  void gridPlacesTilesInRows() {
    ResponsiveGrid grid(170, 14, 4);
    QCOMPARE(grid.heightForWidth(700), 0);  // no children: nothing
    const int heights[] = {50, 80, 60, 40};
    for (int h : heights) {
      grid.addTile(new FixedTile(h));
    }
    // Three columns of 224: the first row is as tall as its tallest tile.
    QCOMPARE(grid.heightForWidth(700), 80 + 14 + 40);
    grid.resize(700, grid.heightForWidth(700));
    grid.show();
    QCOMPARE(grid.tileAt(0)->geometry(), QRect(0, 0, 224, 50));
    QCOMPARE(grid.tileAt(1)->geometry(), QRect(238, 0, 224, 80));
    QCOMPARE(grid.tileAt(2)->geometry(), QRect(476, 0, 224, 60));
    QCOMPARE(grid.tileAt(3)->geometry(), QRect(0, 94, 224, 40));
  }

  // A records file may hold any number: what is shown stays a figure of a few digits.
  void figuresAreClamped_data() {
    QTest::addColumn<double>("speed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ordinary, half away from zero") << 42.5 << "43 字/分";
    QTest::newRow("absurd") << 1e308 << "999999 字/分";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "999999 字/分";
    QTest::newRow("absurdly negative") << -1e308 << "-999999 字/分";
    QTest::newRow("not a number") << std::nan("") << "0 字/分";
  }
  void figuresAreClamped() {
    QFETCH(double, speed);
    QTEST(speedText(speed), "shown");
  }

  void liveSpeedWaitsForTheRunToSettle_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one key after a second") << 1.05 << 1 << "--";
    QTest::newRow("many keys within 2 s") << 1.99 << 30 << "--";
    QTest::newRow("two keys after a minute") << 60.0 << 2 << "--";
    QTest::newRow("three keys at 2 s") << 2.0 << 3 << "90";
  }
  void liveSpeedWaitsForTheRunToSettle() {
    QFETCH(double, seconds);
    QFETCH(int, typed);
    QTEST(liveSpeedText(typed / (seconds / 60), seconds, typed), "shown");
  }

  void buttonsWithoutActionAreInert() {
    QWidget host;
    auto* primary = new PrimaryButton(QStringLiteral("开始"), &host);
    auto* secondary = new SecondaryButton(QStringLiteral("取消"), &host);
    auto* icon = new IconBtn(Icon::gear, QStringLiteral("设置"), &host);
    host.show();
    for (TapButton* button : {static_cast<TapButton*>(primary), static_cast<TapButton*>(secondary),
                              static_cast<TapButton*>(icon)}) {
      QSignalSpy clicked(button, &QAbstractButton::clicked);
      QTest::mouseClick(button, Qt::LeftButton);
      QCOMPARE(clicked.count(), 0);
      QVERIFY(!button->isEnabled());
      QVERIFY(!button->testAttribute(Qt::WA_SetCursor));
    }
    QCOMPARE(icon->toolTip(), QStringLiteral("设置"));

    int taps = 0;
    primary->setOnTap([&taps] { ++taps; });
    QTest::mouseClick(primary, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QCOMPARE(primary->cursor().shape(), Qt::PointingHandCursor);
    primary->setOnTap({});
    QTest::mouseClick(primary, Qt::LeftButton);
    QCOMPARE(taps, 1);
  }

  void disabledButtonIsDimmed() {
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    host.setPalette(white);
    auto* icon = new IconBtn(Icon::gear, QStringLiteral("设置"), &host);
    icon->setActive(true);
    host.resize(40, 40);
    host.show();
    const QColor accent = ThemeTokens::accent();
    // Sample a corner-free point of the fill that the glyph does not cover.
    const QPoint probe(16, 3);
    icon->setOnTap([] {});
    QCOMPARE(host.grab().toImage().pixelColor(probe).rgb(), accent.rgb());
    icon->setOnTap({});
    // Over white, 40 % of the accent.
    const QColor dimmed = host.grab().toImage().pixelColor(probe);
    const QColor expected = lerpColor(Qt::white, accent, 0.4);
    QVERIFY2(
        qAbs(dimmed.red() - expected.red()) <= 2 && qAbs(dimmed.green() - expected.green()) <= 2,
        qPrintable(dimmed.name()));
  }

  void hoverableFollowsPointerAndTapsAnywhere() {
    Hoverable region;
    region.resize(100, 60);
    int taps = 0;
    QList<bool> changes;
    region.setOnTap([&taps] { ++taps; });
    region.setOnHoverChanged([&changes](bool hovered) { changes.append(hovered); });
    region.show();
    QCOMPARE(region.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!region.isHovered());
    hover(&region, true);
    QVERIFY(region.isHovered());
    hover(&region, false);
    QVERIFY(!region.isHovered());
    QCOMPARE(changes, (QList<bool>{true, false}));

    QTest::mouseClick(&region, Qt::LeftButton, {}, QPoint(95, 55));  // nothing painted there
    QCOMPARE(taps, 1);
    QTest::mouseClick(&region, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(taps, 1);
  }

  void hiddenOwnerDoesNotAnimate() {
    QWidget owner;
    AnimatedFlag flag(&owner, 120);
    flag.set(true);  // never shown: jumps
    QCOMPARE(flag.value(), 1.0);
    QVERIFY(!flag.isRunning());

    owner.show();
    flag.set(false);
    QVERIFY(flag.isRunning());
    owner.hide();  // hiding finishes the transition at once
    QVERIFY(!flag.isRunning());
    QCOMPARE(flag.value(), 0.0);
  }

  void cardCastsShadowOutsideItself() {
    QWidget page;
    page.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    page.setPalette(white);
    page.resize(300, 200);
    auto* card = new AppCard(&page, QMargins(20, 20, 20, 20));
    card->setGeometry(50, 40, 200, 100);
    page.show();
    const QList<ShadowLayer*> layers = page.findChildren<ShadowLayer*>();
    QCOMPARE(layers.size(), 1);
    QVERIFY(layers.first()->geometry().contains(card->geometry()));

    const QImage image = page.grab().toImage();
    const QColor inside = image.pixelColor(150, 90);
    const QColor below = image.pixelColor(150, 40 + 100 + 6);
    const QColor farAway = image.pixelColor(5, 195);
    QCOMPARE(inside.rgb(), AppPalette::of(card).card.rgb());
    QVERIFY2(below.lightness() < farAway.lightness(), qPrintable(below.name()));
    QCOMPARE(farAway.rgb(), QColor(Qt::white).rgb());

    // The layer follows the card.
    card->move(10, 10);
    QCOMPARE(layers.first()->geometry().center(), card->geometry().center() + QPoint(0, 7));
    card->hide();
    QVERIFY(layers.first()->isHidden());
  }

  void shadowTilesAreShared() {
    QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const int before = cachedShadowCount();
    const BoxShadow shadow{QColor(0, 0, 0, 40), 12, QPointF(0, 5)};
    for (int i = 0; i < 20; ++i) {
      paintBoxShadow(painter, QRectF(20 + i, 20 + i * 3, 100 + i * 7, 50 + i), 18, shadow);
    }
    QCOMPARE(cachedShadowCount(), before + 1);
  }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
