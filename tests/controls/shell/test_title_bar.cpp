// The title bar: the rule before the screen title only when there is one, the theme
// button's look in each brightness, and the window buttons' texts while unbound.
#include <QAbstractButton>
#include <QFontMetricsF>
#include <QStandardPaths>
#include <QTest>

#include <cmath>

#include "controls/shell/app_title_bar.h"
#include "services/window_controls.h"
#include "support/test_support.h"
#include "theme.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"

class TestTitleBar : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void ruleOnlyWithATitle() {
    AppTitleBar bar;
    bar.resize(1000, 46);
    // The rule sits 10 pixels after the product name.
    const qreal nameWidth = QFontMetricsF(appText(&bar, 12.5, {.weight = 600}))
                                .horizontalAdvance(QStringLiteral("键织"));
    const QPoint rule(static_cast<int>(std::round(14 + 20 + 9 + nameWidth + 10)), 22);
    const QRgb surface = AppPalette::of(&bar).surface.rgb();
    QCOMPARE(bar.grab().toImage().pixel(rule), surface);
    bar.setTitle(QStringLiteral("设置"));
    QCOMPARE(bar.grab().toImage().pixel(rule), AppPalette::of(&bar).border.rgb());
  }

  void themeButtonNamesTheOtherBrightness() {
    AppTitleBar bar;
    auto* button = bar.findChild<QAbstractButton*>(QStringLiteral("themeButton"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), QStringLiteral("切换到深色"));
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::dark);
    QCOMPARE(button->toolTip(), QStringLiteral("切换到浅色"));
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
  }

  void windowButtonsBeforeBinding() {
    AppTitleBar bar;
    QVERIFY(!WindowControls::instance().isBound());
    const auto tip = [&bar](const char* name) {
      return bar.findChild<QAbstractButton*>(QString::fromLatin1(name))->toolTip();
    };
    QCOMPARE(tip("minimizeButton"), QStringLiteral("最小化"));
    QCOMPARE(tip("maximizeButton"), QStringLiteral("最大化"));
    QCOMPARE(tip("closeButton"), QStringLiteral("关闭"));
    // Unbound commands do nothing, and the buttons stay where the host leaves the
    // pointer to the application: inside the right-most 180 pixels.
    bar.resize(1280, 46);
    bar.show();
    QTest::mouseClick(bar.findChild<QAbstractButton*>(QStringLiteral("closeButton")),
                      Qt::LeftButton);
    QVERIFY(bar.isVisible());
    for (const char* name : {"themeButton", "minimizeButton", "maximizeButton", "closeButton"}) {
      QVERIFY(bar.findChild<QAbstractButton*>(QString::fromLatin1(name))->x() >= 1280 - 180);
    }
  }
};

QTEST_MAIN(TestTitleBar)
#include "test_title_bar.moc"
