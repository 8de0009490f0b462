// The views of the practice screen: text sizes and clamps, the paper painters probed by
// pixels, the keyboard's scale and lit keys, the text view's and the prompt's partial
// repaints (from cached pixels) against a full paint, and the display settings writing
// straight to the store.
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStandardPaths>
#include <QGlyphRun>
#include <QTest>
#include <QTextLayout>
#include <QVariantAnimation>

#include "controls/practice/app_slider.h"
#include "controls/practice/app_switch.h"
#include "controls/practice/display_settings.h"
#include "controls/practice/four_line_grid_painter.h"
#include "controls/practice/keyboard_variant_picker.h"
#include "controls/practice/prompt_bar.h"
#include "controls/common/tap_button.h"
#include "controls/practice/tian_zi_ge_painter.h"
#include "controls/practice/typing_text_view.h"
#include "controls/practice/virtual_keyboard.h"
#include "data/catalog.h"
#include "engine/typing_session.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/screen_host.h"
#include "support/test_support.h"
#include "theme.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"
#include "theme/text_styles.h"

namespace {

// Drives the practice widgets and painters directly and judges them by the numbers they report,
// the pixels they paint or the values they store. The repaint tests keep an image of what a window
// would show, type through a TypingSession, paint only the regions a RepaintProbe collected over
// that image, and compare it with a new widget painted in full. The theme is shared by the whole
// process, so the tests that switch it put the light one back before their last check.
bool isDark(const QImage& image, int x, int y) {
  return qGray(image.pixel(x, y)) < 128;
}

// What a window shows of `widget` after it repainted `region` over `shown`: the parent's
// backdrop, then the widget's paint of that region; the rest keeps what it showed.
void paintOver(QImage& shown, QWidget& widget, const QRegion& region) {
  {
    // The inner block ends this painter before render() opens its own, since an image takes only
    // one active painter at a time.
    QPainter painter(&shown);
    // Only the dirty rectangles get the backdrop, so translucent strokes do not pile up on their
    // own earlier pixels and the rest of the image stays as it was.
    for (const QRect& rect : region) {
      painter.fillRect(rect, QColor(0xF4, 0xF1, 0xEA));
    }
  }
  // render() places the top-left corner of the region's bounding box at the given offset. Passing
  // that same corner keeps widget and image coordinates equal: a region starting at (40, 20) is
  // drawn at (40, 20). The empty flags leave out the window background and child widgets.
  widget.render(&shown, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
}

QImage paintAll(QWidget& widget) {
  // The image starts uninitialised, so the region passed on must cover the whole widget: the
  // backdrop then sets every pixel before the widget paints.
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  paintOver(image, widget, QRegion(widget.rect()));
  return image;
}

// Types `count` units (a Chinese character takes all the letters of its pinyin).
void typeUnits(TypingSession& session, int count) {
  for (int i = 0; i < count && !session.finished(); ++i) {
    const int index = session.index();
    // The index moves on only with the last key of a unit, so a syllable of three letters takes
    // three rounds. finished() is asked as well because after the last unit there may be no next
    // key to dereference. The loop relies on the session accepting the key it names itself.
    while (session.index() == index && !session.finished()) {
      session.input(*session.nextKey());
    }
  }
}

// The catalog's first Chinese lesson or first English article.
LessonPtr firstLesson(bool chinese) {
  // first() needs a list that is not empty, so the catalog has to be loaded before, as
  // initTestCase() does.
  return Catalog::instance()
      .lessonsFor(chinese ? PracticeMode::chinese : PracticeMode::articles)
      .first();
}

// Shows `widget` with `probe` (a filter counting its repaints) on it; false when it
// never shows.
template <typename Probe>
bool showWatched(QWidget& widget, Probe& probe) {
  // The filter is in place before show(), so the first paints are collected too; callers clear
  // `painted` before the step they want to measure.
  widget.installEventFilter(&probe);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) {
    return false;
  }
  // Delivers events still queued after the exposure, so that a late first repaint is not taken for
  // the effect of a key.
  QCoreApplication::processEvents();
  return true;
}

// A theme, skin, size or setting change the cached pixels of a view must follow.
void applyChange(const QString& change, QWidget& view) {
  // Names without a branch here change nothing. The theme changes act on the shared instance and
  // outlive the view, so the caller has to undo them.
  if (change == QStringLiteral("dark theme")) {
    Theme::instance().apply(QStringLiteral("default"), AppearanceMode::dark);
  } else if (change == QStringLiteral("cute skin")) {
    Theme::instance().apply(QStringLiteral("cute"), AppearanceMode::light);
  } else if (change == QStringLiteral("resized")) {
    // Only the width changes, for example from 900 to 770, which forces a new layout while the
    // height stays.
    view.resize(view.width() - 130, view.height());
  }
}

}  // namespace

class TestPracticeViews : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
    // firstLesson() depends on this; the catalog is loaded once and serves all tests of the class.
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void chineseCells_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("units");
    QTest::addColumn<qreal>("cellWidth");
    QTest::addColumn<qreal>("fontSize");
    // 700 wide, 30 units in the longest line: 656 ÷ 30 ≈ 21.9, below 35.
    QTest::newRow("long line shrinks cells") << 1.0 << 700.0 << 30.0 << 656.0 / 30 << 0.84 * 656 / 30;
    // 656 ÷ 8 = 82 would fit, but a cell does not grow past 35 at scale 1, and the font takes 0.84
    // of the cell: 29.4.
    QTest::newRow("short line keeps 35") << 1.0 << 700.0 << 8.0 << 35.0 << 29.4;
    // The scale is clamped before use: 35 × 1.6 = 56, far below the 1956 ÷ 4 = 489 that the width
    // would allow.
    QTest::newRow("scale 2.0 acts as 1.6") << 2.0 << 2000.0 << 4.0 << 56.0 << 0.84 * 56;
    QTest::newRow("scale 0.5 acts as 0.75") << 0.5 << 700.0 << 4.0 << 26.25 << 22.05;
    // (300 − 44) ÷ 200 = 1.28 is lifted to the floor of 6, so such a line is wider than its panel.
    QTest::newRow("never narrower than 6") << 1.0 << 300.0 << 200.0 << 6.0 << 5.04;
  }
  void chineseCells() {
    QFETCH(qreal, scale);
    QFETCH(qreal, width);
    QFETCH(qreal, units);
    QFETCH(qreal, fontSize);
    TextDisplay display;
    display.textScale = scale;
    const TextMetrics m = TextMetrics::compute(true, display, width, units);
    QTEST(m.cellWidth, "cellWidth");
    QVERIFY(qAbs(m.chineseFontSize - fontSize) < 1e-9);
    // The height follows the clamped scale alone: 59 at 1.0, 94.4 at 2.0 and 44.25 at 0.5, even
    // where the width of the cells shrinks.
    QCOMPARE(m.cellHeight, 59 * std::clamp(scale, 0.75, 1.6));
  }

  void panelAndEnglishFit_data() {
    QTest::addColumn<qreal>("textWidth");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("widest");  // in multiples of the available width
    QTest::addColumn<qreal>("panel");
    QTest::addColumn<qreal>("fit");
    QTest::newRow("fits") << 1.0 << 800.0 << 0.5 << 800.0 << 1.0;
    QTest::newRow("twice as wide") << 1.0 << 800.0 << 2.0 << 800.0 << 0.5;
    // An exact fit would need 1 ÷ 5 = 0.2; the factor stops at 0.4, so the line stays twice as
    // wide as the space.
    QTest::newRow("five times, floor 40 %") << 1.0 << 800.0 << 5.0 << 800.0 << 0.4;
    QTest::newRow("width 0.3 acts as 0.55") << 0.3 << 1000.0 << 0.5 << 550.0 << 1.0;
    // 0.55 × 300 = 165 is raised to 240.
    QTest::newRow("panel at least 240") << 0.55 << 300.0 << 0.5 << 240.0 << 1.0;
    QTest::newRow("unless the space is narrower") << 0.55 << 200.0 << 0.5 << 200.0 << 1.0;
  }
  void panelAndEnglishFit() {
    QFETCH(qreal, textWidth);
    QFETCH(qreal, width);
    QFETCH(qreal, widest);
    TextDisplay display;
    display.textWidth = textWidth;
    // The row gives the widest line as a multiple of the space inside the panel, so the panel is
    // worked out first. At 800 it leaves 756, and "twice as wide" passes 1512, which fits at 0.5.
    // The outer min lets a space below 240 win over the floor.
    const qreal panel = std::min(width, std::max(240.0, std::clamp(textWidth, 0.55, 1.0) * width));
    const TextMetrics m = TextMetrics::compute(false, display, width, widest * (panel - 44));
    QTEST(m.panelWidth, "panel");
    QTEST(m.fitFactor, "fit");
    QCOMPARE(m.handFontSize, 23 * m.fitFactor);
  }

  void tianZiGeGuidesAreDashed() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TianZiGePainter{Qt::black, Qt::black, std::nullopt, 1}.paint(painter, QRectF(0, 0, 40, 40));
    }
    // Along the horizontal midline (y 20): dashes 0–3, 5.5–8.5, gaps 3–5.5, 8.5–11.
    QVERIFY(isDark(image, 4, 20) == false || isDark(image, 4, 19) == false);
    // y = 20 is the border between pixel rows 19 and 20, so a dash may darken either of them,
    // while a gap must leave both light.
    QVERIFY(isDark(image, 1, 20) || isDark(image, 1, 19));
    QVERIFY(isDark(image, 2, 20) || isDark(image, 2, 19));
    QVERIFY(!isDark(image, 4, 20) && !isDark(image, 4, 19));
    QVERIFY(isDark(image, 7, 20) || isDark(image, 7, 19));
    QVERIFY(!isDark(image, 10, 20) && !isDark(image, 10, 19));
    // The outline is solid.
    for (int y = 2; y < 38; y += 3) {
      QVERIFY(isDark(image, 0, y));
    }
    QVERIFY(!isDark(image, 10, 10));  // no fill
  }

  // The lesson face shapes "ff", "fi" and "fl" letter by letter, as they are typed.
  void lessonTextHasNoLigatures() {
    const QString text = QStringLiteral("ff fi fl ffi");
    QTextLayout layout(text, handText(23));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
      // Twelve characters, spaces included, must give twelve glyphs; a ligature would draw two or
      // three letters as one and lower the count.
      glyphs += run.glyphIndexes().size();
    }
    QCOMPARE(glyphs, text.size());
  }

  void englishBaselineSitsOnTheThirdLine() {
    const qreal lineHeight = 61;
    QTextLayout layout(QStringLiteral("x"), handText(40));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1000);
    layout.endLayout();
    QImage image(120, 70, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      FourLineGridPainter grid;
      grid.text = &layout;
      grid.lineHeight = lineHeight;
      grid.outerLineColor = Qt::white;  // only the letter is dark
      grid.innerLineColor = Qt::white;
      grid.dotColor = Qt::white;
      painter.setPen(Qt::black);
      QTextCharFormat black;
      black.setForeground(Qt::black);
      grid.colors = {{0, 1, black}};
      grid.paint(painter, QPointF(0, 0), 120);
    }
    // Rows are scanned from top to bottom, so the last dark one wins. An x has no descender, which
    // makes that row its baseline. If nothing is drawn, -1 stays and the check below fails.
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < 60; ++x) {
        if (isDark(image, x, y)) {
          lowest = y;
        }
      }
    }
    // The third line lies two bands below the first; the tolerance of 1.5 pixels leaves room for
    // rounding and soft edges.
    const qreal third = 2 * FourLineGridPainter::bandHeight(lineHeight) + 0.5;
    QVERIFY2(qAbs(lowest - third) <= 1.5, qPrintable(QString::number(lowest)));
  }

  void keyboardScale_data() {
    QTest::addColumn<QSizeF>("space");
    QTest::addColumn<qreal>("scale");
    // The height decides in this row and the next: 64 comes off and the rest is divided by 221, so
    // 300 gives 236 ÷ 221 ≈ 1.07 and 150 gives 86 ÷ 221 ≈ 0.39.
    QTest::newRow("900 x 300") << QSizeF(900, 300) << 236.0 / 221;
    QTest::newRow("1000 x 150") << QSizeF(1000, 150) << 86.0 / 221;
    // 60 − 64 is already negative, so only the lower limit keeps the scale usable.
    QTest::newRow("tiny stops at 0.28") << QSizeF(100, 60) << 0.28;
    QTest::newRow("huge stops at 1.3") << QSizeF(3000, 2000) << 1.3;
  }
  void keyboardScale() {
    QFETCH(QSizeF, space);
    QFETCH(qreal, scale);
    QCOMPARE(virtualKeyboardScale(space), scale);
  }

  void litKeys_data() {
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("needsShift");
    QTest::addColumn<QStringList>("lit");
    // The board has two Shift keys under one name; both light up, so the name is expected twice.
    QTest::newRow("upper-case A") << "A" << true << QStringList({"a", "shift", "shift"});
    QTest::newRow("lower-case a") << "a" << false << QStringList({"a"});
    // Shift depends on the flag passed in, not on the character: "!" finds its key, 1, but with
    // the flag off no Shift lights.
    QTest::newRow("! lights only 1") << "!" << false << QStringList({"1"});
    QTest::newRow("Chinese character") << "你" << false << QStringList();
  }
  void litKeys() {
    QFETCH(QString, next);
    QFETCH(bool, needsShift);
    QFETCH(QStringList, lit);
    VirtualKeyboard keyboard;
    keyboard.resize(900, 300);
    keyboard.setState(next, needsShift, std::nullopt);
    QStringList keys = keyboard.highlightedKeys();
    // The order of the keys does not matter. Sorting both lists, not turning them into sets, keeps
    // the two "shift" entries countable.
    keys.sort();
    lit.sort();
    QCOMPARE(keys, lit);
  }

  void wrongKeyIsRedWhileTheNextStaysLit() {
    VirtualKeyboard keyboard;
    keyboard.resize(900, 300);
    // The last argument is the key typed wrongly; passing nullopt further down clears the red key
    // again.
    keyboard.setState(QStringLiteral("a"), false, QStringLiteral("x"));
    QCOMPARE(keyboard.wrongKeys(), QStringList("x"));
    QCOMPARE(keyboard.highlightedKeys(), QStringList("a"));
    keyboard.setState(QStringLiteral("a"), false, std::nullopt);
    QVERIFY(keyboard.wrongKeys().isEmpty());
    // The 68-key board has no function row and is drawn at the full board's scale.
    keyboard.setVariant(KeyboardVariant::compact68);
    // A key the current variant lacks has a null rectangle.
    QVERIFY(keyboard.keyRect(QStringLiteral("f1")).isNull());
    QCOMPARE(keyboard.scale(), virtualKeyboardScale(QSizeF(900, 300)));
  }

  void variantMenuChoosesOnlyANewVariant() {
    QWidget root;
    KeyboardVariantPicker picker(&root);
    QList<KeyboardVariant> chosen;
    picker.setOnVariantChanged([&](KeyboardVariant v) { chosen << v; });
    root.show();
    picker.openMenu();
    QVERIFY(picker.menu() != nullptr);
    QTest::keyClick(picker.menu(), Qt::Key_Return);  // the current one: nothing
    QVERIFY(chosen.isEmpty());
    // The choice closed the menu, so it is opened again and menu() asked anew, with no pointer
    // kept from before.
    picker.openMenu();
    // The menu opens on the current variant, so one step down reaches the next one. The list
    // compared below must hold just this choice, which shows that the callback ran once.
    QTest::keyClick(picker.menu(), Qt::Key_Down);
    QTest::keyClick(picker.menu(), Qt::Key_Return);
    QCOMPARE(chosen, QList<KeyboardVariant>({KeyboardVariant::compact98}));
    QCOMPARE(picker.variant(), KeyboardVariant::compact98);
  }

  void textViewRepaintsOnlyTheCellsAKeyChanged() {
    ManualClock clock;
    TypingSession session(firstLesson(true), clock);
    TypingTextView view(session);
    // The class is declared further down, which member functions may rely on. The probe dies
    // before the view, and Qt then drops it from the view's filters.
    RepaintProbe probe;
    view.resize(900, 500);
    QVERIFY(showWatched(view, probe));
    probe.painted = QRegion();
    // Taken before typing, because the index has moved on once the syllable is complete.
    const QRectF first = view.unitRect(session.index());
    // All letters go in without a turn of the event loop, so their updates are only painted, and
    // collected, by processEvents() below.
    for (const QChar letter : *session.currentUnit()->req()) {
      session.input(QString(letter));
    }
    QCoreApplication::processEvents();
    QVERIFY(!probe.painted.isEmpty());
    // Two bounds together: the repaint must stay narrow, and it must touch the cell that was
    // current when the typing began.
    QVERIFY2(probe.painted.boundingRect().width() < view.width() / 2,
             "a key repaints the current cell and its neighbours, not the panel");
    QVERIFY(probe.painted.intersects(first.toAlignedRect()));
  }

  // After keys, a scroll or a change of look, a key's partial repaint over what the
  // window shows must give the very pixels a new view paints in full.
  void textViewRepaintsMatchAFullPaint_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("change");
    for (const bool chinese : {true, false}) {
      const char* lesson = chinese ? "chinese" : "english";
      for (const char* change : {"keys only", "dark theme", "cute skin", "resized",
                                 "narrower text", "next line"}) {
        QTest::addRow("%s, %s", lesson, change) << chinese << QString::fromLatin1(change);
      }
    }
  }
  // `shown` stands for the window and must be kept in step: each paint the view gets is either
  // repeated on it for the collected region or replaced by a full one. Missing a step would leave
  // old pixels and fail the comparison for the wrong reason.
  void textViewRepaintsMatchAFullPaint() {
    QFETCH(bool, chinese);
    QFETCH(QString, change);
    ManualClock clock;
    TypingSession session(firstLesson(chinese), clock);
    TypingTextView view(session);
    RepaintProbe probe;
    view.resize(900, 280);
    QVERIFY(showWatched(view, probe));
    QImage shown = paintAll(view);
    probe.painted = QRegion();
    typeUnits(session, 7);
    QCoreApplication::processEvents();
    paintOver(shown, view, probe.painted);

    if (change == QStringLiteral("next line")) {
      probe.painted = QRegion();
      // Types until a change of line sets off the scroll. A lesson that ends first leaves the loop
      // too and is caught by the check after it.
      while (!view.isScrolling() && !session.finished()) {
        typeUnits(session, 1);
      }
      QVERIFY(view.isScrolling());
      auto* scroll = view.findChild<QVariantAnimation*>();
      QVERIFY(scroll != nullptr);
      // The animation is moved by hand, so the test does not wait for it. The frame half way makes
      // the view paint at an offset between two lines before it comes to rest. The probe gathers
      // both frames, and one paintOver() then brings `shown` to the final state.
      scroll->setCurrentTime(scroll->duration() / 2);
      QCoreApplication::processEvents();
      scroll->setCurrentTime(scroll->duration());
      QCoreApplication::processEvents();
      QVERIFY(!view.isScrolling());
      QCOMPARE(view.scrollOffset(), view.scrollTargetFor(session.currentLineID()));
      paintOver(shown, view, probe.painted);
    } else if (change == QStringLiteral("narrower text")) {
      view.setDisplay({.textWidth = 0.7});
      QCoreApplication::processEvents();
      // After a change of layout or look the picture starts again from a full paint; what is
      // tested is the partial repaint of the next key, which must not use pixels cached before the
      // change.
      shown = paintAll(view);
    } else if (change != QStringLiteral("keys only")) {
      applyChange(change, view);
      QCoreApplication::processEvents();
      shown = paintAll(view);
    }
    // U+4E00 to U+9FFF is the block of CJK unified ideographs, so punctuation gives false, and so
    // does a finished session, which has no current unit.
    const auto onCharacter = [&session] {
      const QString c = session.currentUnit() != nullptr ? session.currentUnit()->c() : QString();
      return !c.isEmpty() && c.at(0).unicode() >= 0x4E00 && c.at(0).unicode() <= 0x9FFF;
    };
    probe.painted = QRegion();
    typeUnits(session, 1);
    // The accent check below needs a character under the cursor, so anything else is typed past.
    // The regions add up over these units and are painted together.
    while (chinese && !onCharacter() && !session.finished()) {
      typeUnits(session, 1);
    }
    QCoreApplication::processEvents();
    QVERIFY(!probe.painted.isEmpty());
    paintOver(shown, view, probe.painted);
    if (chinese && change == QStringLiteral("keys only")) {
      // The current character's grid is drawn in the accent, not in the others' grey.
      const QRectF cell = view.unitRect(session.index());
      const qreal q = view.metrics().squareSide;
      // Half a side left of the cell's centre is the left border of the square; 0.8 more moves the
      // probe onto its line.
      const QColor border = shown.pixelColor(qFloor(cell.center().x() - q / 2 + 0.8),
                                             qRound(cell.top() + 37 + q / 4));
      // Adds up the differences of the three channels. Asking which colour is nearer, not for
      // equality, allows for a line blended with its background.
      const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue());
      };
      QVERIFY(distance(border, ThemeTokens::accent()) <
              distance(border, AppPalette::of(&view).textFaint));
    }

    // This view has lived through none of the changes, so whatever it caches comes from the final
    // state. It needs the same display settings and size, or the images could not match.
    TypingTextView fresh(session);
    fresh.setDisplay(view.display());
    fresh.resize(view.size());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // The order matters: the new view must be painted while the changed theme still applies, and
    // the theme put back before QVERIFY2, which leaves the function on failure and would hand the
    // changed theme to the next test.
    const bool same = shown == paintAll(fresh);
    testsupport::useStillLightTheme();
    QVERIFY2(same, "the partial repaint differs from a full paint");
  }

  // The prompt's cached card and key cap follow the theme, its size, the error flash
  // and its end; inside a syllable a letter's repaint is the one painted ahead.
  void promptRepaintsMatchAFullPaint_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("change");
    for (const bool chinese : {true, false}) {
      const char* lesson = chinese ? "chinese" : "english";
      for (const char* change : {"dark theme", "cute skin", "resized", "error flash",
                                 "flash over"}) {
        QTest::addRow("%s, %s", lesson, change) << chinese << QString::fromLatin1(change);
      }
    }
    QTest::addRow("chinese, letters of a syllable") << true << QStringLiteral("letters");
  }
  // Works like the test of the text view, except that refresh() is called after each step in the
  // session to bring the bar up to date. Each branch ends with one step not yet painted, which the
  // common end paints over `shown` and compares.
  void promptRepaintsMatchAFullPaint() {
    QFETCH(bool, chinese);
    QFETCH(QString, change);
    ManualClock clock;
    TypingSession session(firstLesson(chinese), clock);
    PromptBar bar(session);
    RepaintProbe probe;
    bar.resize(800, bar.sizeHint().height());
    QVERIFY(showWatched(bar, probe));
    QImage shown = paintAll(bar);
    probe.painted = QRegion();
    typeUnits(session, 3);
    bar.refresh();
    QCoreApplication::processEvents();
    paintOver(shown, bar, probe.painted);

    probe.painted = QRegion();
    if (change.contains(QStringLiteral("flash"))) {
      const QString next = *session.nextKey();
      // Picks a key that is sure to be wrong: q, or z when q is the one expected.
      session.input(next == QStringLiteral("q") ? QStringLiteral("z") : QStringLiteral("q"));
      bar.refresh();
      QVERIFY(bar.flashing());
      if (change == QStringLiteral("flash over")) {
        // The flash is first painted into `shown`; only then can the next repaint prove that it
        // removes every trace of it.
        QCoreApplication::processEvents();
        paintOver(shown, bar, probe.painted);
        probe.painted = QRegion();
        // Ends the flash through its current token, without waiting for time to pass.
        session.expireFlash(session.flashToken());
        bar.refresh();
        QVERIFY(!bar.flashing());
      }
    } else if (change == QStringLiteral("letters")) {
      // Three letters are the least that allow one repaint inside the syllable here and a second
      // one for the check at the end.
      while (session.currentUnit()->req()->size() < 3) {
        typeUnits(session, 1);
      }
      bar.refresh();
      QCoreApplication::processEvents();
      paintOver(shown, bar, probe.painted);
      // Letter by letter, each repaint over the last; the final one is checked below.
      while (true) {
        probe.painted = QRegion();
        session.input(*session.nextKey());
        bar.refresh();
        // With three letters the first leaves two and is painted below; the second leaves one and
        // ends the loop unpainted, so that the common end paints and checks it.
        if (bar.promptRest().size() <= 1) {
          break;
        }
        QCoreApplication::processEvents();
        paintOver(shown, bar, probe.painted);
      }
      // Some letters typed and one to go: the bar is still inside the syllable and has not moved
      // on to the next unit.
      QVERIFY(!bar.promptTyped().isEmpty());
    } else {
      applyChange(change, bar);
      QCoreApplication::processEvents();
      shown = paintAll(bar);
      probe.painted = QRegion();
      typeUnits(session, 1);
      bar.refresh();
    }
    QCoreApplication::processEvents();
    // An empty region would make the comparison meaningless, since `shown` would then not have
    // followed the last step.
    QVERIFY(!probe.painted.isEmpty());
    paintOver(shown, bar, probe.painted);

    PromptBar fresh(session);
    fresh.resize(bar.size());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    const bool same = shown == paintAll(fresh);
    testsupport::useStillLightTheme();
    QVERIFY2(same, "the partial repaint differs from a full paint");
  }

  void displaySettingsWriteToTheStore() {
    testsupport::ScreenHost host(_clock, QSize(640, 480));
    AppStore& store = host.store();
    QWidget& root = *host.root();
    PracticeDisplaySettings chinese(true, &root);
    // The sliders hold step numbers, not the stored values: 0 gives the smallest width, 0.55, and
    // 17 the largest scale, 1.6, the same limits that TextMetrics clamps to.
    chinese.widthRow()->slider()->setValue(0);
    QCOMPARE(store.practiceTextWidth(), 0.55);
    chinese.sizeRow()->slider()->setValue(17);
    QCOMPARE(store.practiceTextScale(), 1.6);
    QCOMPARE(chinese.sizeRow()->valueText(), QStringLiteral("160%"));
    chinese.pinyinSwitch()->click();
    QCOMPARE(store.showPinyin(), false);
    QCOMPARE(chinese.fontChips().size(), 4);
    chinese.fontChips().at(2)->click();
    QCOMPARE(store.practiceFont(), QStringLiteral("heiti"));
    QVERIFY(chinese.fontChips().at(2)->isChecked());
    // The chips exclude each other, so choosing the third must release the first.
    QVERIFY(!chinese.fontChips().at(0)->isChecked());

    // For English the panel has no pinyin switch and no font chips: callers get a null pointer and
    // an empty list.
    PracticeDisplaySettings english(false, &root);
    QVERIFY(english.pinyinSwitch() == nullptr);
    QVERIFY(english.fontChips().isEmpty());
  }

 private:
  // Collects the regions a widget is asked to paint.
  class RepaintProbe final : public QObject {
   public:
    QRegion painted;

   protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        // Regions add up over several paint events until a test clears them, so `painted` is the
        // union of all that was repainted since.
        painted += static_cast<QPaintEvent*>(event)->region();
      }
      // False lets the event go on to the widget, which still paints as usual.
      return false;
    }
  };

  // Serves only the ScreenHost of the store test; the repaint tests make a local clock each.
  ManualClock _clock;
};

// Supplies main() with an application object. The moc file is included after it because the class
// with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestPracticeViews)
#include "test_practice_views.moc"
