// Theme tokens, palettes, the process-wide theme and its appearance modes, text styles,
// text scalers, the icon font and the logo.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include "support/test_support.h"
#include "theme.h"
#include "theme/app_logo.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_scaler.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

// Checks the theme from its fixed tokens up to painted results: skin and mode lookups, palettes
// built from them, the shared Theme object that switches between palettes, then fonts, text
// scalers, icons and the logo. Theme::instance() is one object for the whole process, so init puts
// it back to a known light state before each test and each data row. Tests can therefore change
// skin, mode or platform brightness without undoing it.
class TestTheme : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void init() { testsupport::useStillLightTheme(); }

  void skinLookup_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cute") << "cute"
                          << "cute";
    QTest::newRow("default") << "default"
                             << "default";
    QTest::newRow("empty id") << ""
                              << "default";
    // Ids are matched exactly; a different letter case counts as unknown and falls back to the
    // default skin.
    QTest::newRow("letter case differs") << "Cute"
                                         << "default";
    QTest::newRow("unknown id") << "ocean"
                                << "default";
  }
  void skinLookup() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(ThemeTokens::skin(id).id, expected);
  }

  void semanticColours() {
    QCOMPARE(ThemeTokens::semantic(Brightness::dark, u"cute").background.rgba(), 0xFF0F1824u);
    const ThemeSemantic& light = ThemeTokens::semantic(Brightness::light, u"default");
    QCOMPARE(light.surface.rgba(), 0xFFFFFFFFu);
    QCOMPARE(light.card.rgba(), 0xFFFFFFFFu);
    // Metrics belong to the skin alone, so no brightness is passed.
    QCOMPARE(ThemeTokens::skin(u"cute").metrics.controlRadius, 14.0);
  }

  void appearanceModeFromID_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<AppearanceMode>("expected");
    QTest::newRow("dark") << "dark" << AppearanceMode::dark;
    QTest::newRow("light") << "light" << AppearanceMode::light;
    QTest::newRow("system") << "system" << AppearanceMode::system;
    // Anything but an exact "dark" or "light" ends up following the platform, the empty id
    // included.
    QTest::newRow("letter case differs") << "Dark" << AppearanceMode::system;
    QTest::newRow("empty id") << "" << AppearanceMode::system;
  }
  void appearanceModeFromID() {
    QFETCH(QString, id);
    QFETCH(AppearanceMode, expected);
    QCOMPARE(ThemeTokens::appearanceModeFromID(id), expected);
  }

  // Each colour channel is blended by itself. For red, 0xF3 is 243 and 0x0E is 14, the middle is
  // 128.5, and rounding gives 129, which is 0x81.
  void lerpIsChannelWise() {
    const AppPalette light = AppPalette::from(Brightness::light, u"default");
    const AppPalette dark = AppPalette::from(Brightness::dark, u"default");
    // 0xF3F5FA and 0x0E1016: midpoints 0x80.8, 0x82.8, 0x88 rounded half up.
    QCOMPARE(light.lerp(dark, 0.5).background, QColor(0x81, 0x83, 0x88));
    // The ends must be exact, so that a finished change leaves the very palette that
    // AppPalette::from builds.
    QCOMPARE(light.lerp(dark, 0.0), light);
    QCOMPARE(light.lerp(dark, 1.0), dark);
  }

  // The static getters of ThemeTokens take no skin argument; they answer for the skin last given
  // to apply. Switching back to the default at the end shows that the accent is not held from the
  // first call.
  void skinChangeReachesStaticGetters() {
    Theme::instance().apply(QStringLiteral("cute"), AppearanceMode::light);
    QCOMPARE(ThemeTokens::accent().rgba(), 0xFF459DE9u);
    QCOMPARE(ThemeTokens::activeSkinID(), QStringLiteral("cute"));
    QCOMPARE(Theme::instance().palette().background.rgba(), 0xFFF1F9FEu);
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::light);
    QCOMPARE(ThemeTokens::accent().rgba(), 0xFF2F6BFFu);
  }

  void appearanceModePicksBrightness_data() {
    QTest::addColumn<AppearanceMode>("mode");
    QTest::addColumn<bool>("systemDark");
    QTest::addColumn<bool>("expectedDark");
    QTest::newRow("system, system light") << AppearanceMode::system << false << false;
    QTest::newRow("system, system dark") << AppearanceMode::system << true << true;
    QTest::newRow("light forced while system dark") << AppearanceMode::light << true << false;
    QTest::newRow("dark forced while system light") << AppearanceMode::dark << false << true;
  }
  void appearanceModePicksBrightness() {
    QFETCH(AppearanceMode, mode);
    QFETCH(bool, systemDark);
    QFETCH(bool, expectedDark);
    // Set before apply, so that the system rows resolve against this row's platform brightness.
    Theme::instance().setSystemDarkOverride(systemDark);
    Theme::instance().apply(QStringLiteral("default"), mode);
    QCOMPARE(Theme::instance().isDark(), expectedDark);
    // The full palette can be compared straight after apply because init has switched the colour
    // animation off.
    QCOMPARE(Theme::instance().palette(),
             AppPalette::from(expectedDark ? Brightness::dark : Brightness::light, u"default"));
  }

  void systemModeFollowsThePlatformWhileRunning() {
    Theme::instance().apply(QStringLiteral("cute"), AppearanceMode::system);
    QVERIFY(!Theme::instance().isDark());
    // Created after apply, so it records only what the platform change below emits.
    QSignalSpy changed(&Theme::instance(), &Theme::changed);
    Theme::instance().setSystemDarkOverride(true);
    QVERIFY(Theme::instance().isDark());
    QCOMPARE(Theme::instance().palette().background.rgba(), 0xFF0F1824u);
    // Asks for at least one signal, not for an exact number.
    QVERIFY(!changed.isEmpty());

    // A forced mode ignores the platform.
    Theme::instance().apply(QStringLiteral("cute"), AppearanceMode::light);
    // The override is already true from above, so setting true again would change nothing. Going
    // to false first makes the next line a real switch from light to dark.
    Theme::instance().setSystemDarkOverride(false);
    Theme::instance().setSystemDarkOverride(true);
    QVERIFY(!Theme::instance().isDark());
  }

  void changeAnimatesThroughInBetweenPalettes() {
    Theme& theme = Theme::instance();
    // init has turned animations off, so this test has to turn them on for itself.
    theme.setAnimationsEnabled(true);
    // Changes animate only while a window is on screen.
    QWidget window;
    window.show();
    const AppPalette light = AppPalette::from(Brightness::light, u"default");
    const AppPalette dark = AppPalette::from(Brightness::dark, u"default");
    theme.apply(QStringLiteral("default"), AppearanceMode::dark);
    // The theme in effect switches at once; the painted palette follows over 200 ms.
    QVERIFY(theme.isDark());
    QCOMPARE(theme.changeAnimation().duration(), 200);
    // Pausing stops the clock from moving the animation, and the time is then set by hand: 100 of
    // 200 ms must give the blend at 0.5, however slow the machine is.
    theme.changeAnimation().pause();
    theme.changeAnimation().setCurrentTime(100);
    QCOMPARE(theme.palette(), light.lerp(dark, 0.5));
    // Reaching the full duration also stops the animation, which the check after the next apply
    // relies on: a state other than Stopped there would mean that it had been started again.
    theme.changeAnimation().setCurrentTime(200);
    QCOMPARE(theme.palette(), dark);

    // Reapplying the same choice does not animate again.
    theme.apply(QStringLiteral("default"), AppearanceMode::dark);
    QCOMPARE(theme.changeAnimation().state(), QAbstractAnimation::Stopped);

    // Without a window on screen a change takes effect at once.
    window.hide();
    // This is a real change from dark to light, so an animation would start here if a window were
    // still showing.
    theme.apply(QStringLiteral("default"), AppearanceMode::light);
    QCOMPARE(theme.changeAnimation().state(), QAbstractAnimation::Stopped);
    QCOMPARE(theme.palette(), light);
    theme.setAnimationsEnabled(false);
  }

  // Sizes are multiplied by 100 and rounded to compare hundredths of a pixel as integers, free of
  // floating-point noise. appText enlarges the size it is given by 1.15, so 10 gives 11.5 and 13
  // gives 14.95, while kaiText and handText keep theirs: 25 stays 25 and 40 stays 40.
  void appTextSizes() {
    QCOMPARE(qRound(pixelSizeF(appText(10)) * 100), 1150);
    const QFont mono = appText(13, {.mono = true});
    // families() returns the names asked for, so this holds even where the font is not installed.
    QCOMPARE(mono.families().first(), QStringLiteral("Menlo"));
    QCOMPARE(qRound(pixelSizeF(mono) * 100), 1495);
    QCOMPARE(appText(12, {.weight = 600}).weight(), QFont::DemiBold);
    QCOMPARE(appText(12).families(), interfaceFontStack());
    const QFont heiti = kaiText(25, u"heiti");
    QCOMPARE(heiti.families().first(), QStringLiteral("PingFang SC"));
    QCOMPARE(qRound(pixelSizeF(heiti) * 100), 2500);
    // An unknown practice font id gets the kaiti stack.
    QCOMPARE(kaiText(25, u"unknown").families(), practiceFontStack(u"kaiti"));
    QVERIFY(practiceFontStack(u"kaiti").contains(QStringLiteral("AR PL UKai CN")));
    const QFont hand = handText(40);
    QCOMPARE(qRound(pixelSizeF(hand)), 40);
    QVERIFY(hand.italic());
    QCOMPARE(hand.families().first(), QStringLiteral("Andika"));
  }

  // The program's own texts come from the small interface face, the content's characters
  // from the second, and anything else from the full face behind them.
  void interfaceFacesServeTheStack() {
    // The checks below look at the fonts Qt really resolves, so the program's faces have to be
    // added first.
    addInterfaceFaces();
    QCOMPARE(QFontInfo(appText(12)).family(), QStringLiteral("Typeloom Sans"));
    QCOMPARE(QFontInfo(appText(12, {.weight = 700})).styleName(), QStringLiteral("Bold"));
    // One character for each step down the stack, with the family expected to supply it.
    const struct {
      char32_t character;
      QString face;
    } cases[] = {{U'A', QStringLiteral("Typeloom Sans")},
                 {U'练', QStringLiteral("Typeloom Sans")},
                 {U'鹅', QStringLiteral("Typeloom Sans Extra")},
                 {U'龘', QStringLiteral("Noto Sans CJK SC")}};
    // Walks the stack in order and stops at the first family that has the character, as font
    // fallback would. If none has it, servedBy stays empty and the comparison fails.
    for (const auto& [character, face] : cases) {
      QString servedBy;
      for (const QString& family : interfaceFontStack()) {
        QFont single(family);
        // With merging on, Qt could find the character in another font and credit it to this
        // family.
        single.setStyleStrategy(QFont::NoFontMerging);
        // Qt substitutes another font for a family that is not installed; comparing the resolved
        // name keeps the substitute from counting.
        if (QFontInfo(single).family() == family && QFontMetrics(single).inFontUcs4(character)) {
          servedBy = family;
          break;
        }
      }
      QCOMPARE(servedBy, face);
    }
  }

  // Typed letters and pinyin are drawn in a face the program names for the platform or
  // ships itself, never in whichever monospace face the machine prefers, so every glyph
  // of a pinyin line, tone letters included, is as wide as the others.
  void monoTextUsesTheProgramsOwnFace() {
    addInterfaceFaces();
    const QFont regular = appText(13, {.weight = 500, .mono = true});
    // QFontInfo gives the family really used, not the one requested; it must be one the program
    // names.
    const QString family = QFontInfo(regular).family();
    QVERIFY2(monoFontStack().contains(family), qPrintable(family));
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    QCOMPARE(family, QStringLiteral("Typeloom Mono"));
    QCOMPARE(QFontInfo(appText(13, {.weight = 700, .mono = true})).styleName(),
             QStringLiteral("Bold"));
    QFont single(family);
    single.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetricsF metrics(single);
    // The advance of a plain letter is the measure for the accented letters and signs below.
    const qreal width = metrics.horizontalAdvance(QLatin1Char('a'));
    for (const QChar letter : QStringLiteral("nǚǔḿ'·W")) {
      // Checked before the width, since the advance of a missing glyph would say nothing about
      // this face.
      QVERIFY2(metrics.inFont(letter), qPrintable(QString(letter)));
      QCOMPARE(metrics.horizontalAdvance(letter), width);
    }
#endif
  }

  void interfaceScalerArithmetic() {
    const auto system = std::make_shared<LinearTextScaler>(1.5);
    const InterfaceTextScaler scaler(system, 1.25);
    // The two factors multiply: 10 * 1.5 * 1.25 = 18.75.
    QCOMPARE(scaler.scale(10), 18.75);
    QCOMPARE(scaler.textScaleFactor(), 1.875);
    // Equality goes by value: a separate system scaler with the same factor counts as equal, while
    // a scaler of another kind does not.
    QVERIFY(scaler.equals(InterfaceTextScaler(std::make_shared<LinearTextScaler>(1.5), 1.25)));
    QVERIFY(!scaler.equals(InterfaceTextScaler(system, 1.0)));
    QVERIFY(!scaler.equals(*system));
    const InterfaceTextScaler nan(system, std::nan(""));
    // NaN differs from itself, so even comparing a scaler with the same object must give false; a
    // shortcut on identity would break this.
    QVERIFY(!nan.equals(nan));
  }

  // A widget takes its scaler from the nearest setting above it, and the two content marks change
  // what the widgets below them receive. The scaler is set on the root only, and the checks read
  // it from the innermost widgets.
  void scalersFollowTheWidgetTree() {
    QWidget root;
    auto* practice = new QWidget(&root);
    auto* practiceText = new QWidget(practice);
    auto* game = new QWidget(&root);
    auto* gameText = new QWidget(game);
    setTextScaler(&root, std::make_shared<InterfaceTextScaler>(
                             std::make_shared<LinearTextScaler>(1.5), 1.25));
    markPracticeContent(practice);
    markGameContent(game);

    QCOMPARE(textScalerOf(&root)->textScaleFactor(), 1.875);
    // Practice content drops the interface factor 1.25 and keeps the system's 1.5.
    QCOMPARE(textScalerOf(practiceText)->textScaleFactor(), 1.5);
    // Game content keeps both factors and adds its own 1.12, so 100 becomes 210.
    QCOMPARE(textScalerOf(gameText)->scale(100), 100 * 1.875 * 1.12);
    // The widget overload of appText applies the scaler on top of the usual enlargement: 10 * 1.15
    // * 1.5 = 17.25 pixels.
    QCOMPARE(qRound(pixelSizeF(appText(practiceText, 10)) * 100), qRound(11.5 * 1.5 * 100));

    // With no scaler set on the widget or above it, the factor is 1; game content still adds its
    // 1.12.
    QWidget bare;
    QCOMPARE(textScalerOf(&bare)->textScaleFactor(), 1.0);
    QCOMPARE(practiceContentMedia(&bare)->textScaleFactor(), 1.0);
    QCOMPARE(gameContentMedia(&bare)->scale(10), 11.2);
  }

  void everyIconIsInTheEmbeddedFont() {
    QVERIFY(!iconFontFamily().isEmpty());
    // A raw font stands for one single face without fallback, so a glyph borrowed from another
    // font cannot pass the check.
    const QRawFont raw = QRawFont::fromFont(iconFont(24));
    QVERIFY(raw.isValid());
    // Covers the whole enum only while more is its last value and the values run without gaps from
    // 0. A failure prints the number of the icon.
    for (int i = 0; i <= static_cast<int>(Icon::more); ++i) {
      const QChar glyph = iconGlyph(static_cast<Icon>(i));
      QVERIFY2(raw.supportsCharacter(glyph), qPrintable(QString::number(i)));
    }
  }

  // The logo fills its box at the device's pixel ratio, its corners rounded away, and
  // looks the same when drawn again from the size it was made at.
  void logoFillsItsBoxWithRoundedCorners_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
  }
  void logoFillsItsBoxWithRoundedCorners() {
    QFETCH(qreal, ratio);
    QVERIFY(!appLogo().isNull());
    const auto draw = [ratio] {
      // The canvas is 40 by 40 in logical units, so 80 by 80 pixels at ratio 2. With the ratio set
      // before the painter is created, the drawing coordinates are the same in both rows.
      QImage canvas(QSize(40, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
      canvas.setDevicePixelRatio(ratio);
      canvas.fill(Qt::transparent);
      QPainter painter(&canvas);
      paintAppLogo(painter, QRectF(3, 3, 34, 34), 9);
      return canvas;
    };
    const QImage first = draw();
    // QImage::pixel counts device pixels, so logical positions are scaled first: 36.4 is column 36
    // at 1x and column 73 at 2x, the last one inside the box in both cases.
    const auto alphaAt = [&first, ratio](qreal x, qreal y) {
      return qAlpha(first.pixel(qRound(x * ratio), qRound(y * ratio)));
    };
    QCOMPARE(alphaAt(3.2, 3.2), 0);      // a rounded corner
    QCOMPARE(alphaAt(1, 20), 0);         // outside the box
    // The box starts on a whole pixel at 3, so its edge pixels are fully covered and must be fully
    // opaque, with no soft border.
    QCOMPARE(alphaAt(20, 3.2), 255);     // the middle of an edge
    QCOMPARE(alphaAt(36.4, 20), 255);
    QCOMPARE(alphaAt(20, 20), 255);
    QCOMPARE(draw(), first);
  }
};

// Widgets and fonts need a running GUI application, which this macro creates before the tests
// start.
QTEST_MAIN(TestTheme)
#include "test_theme.moc"
