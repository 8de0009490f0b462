// The shared controls: grid columns, buttons with and without actions, hover regions,
// cards with their shadows, transitions that do not run while hidden, and dialogs that
// keep the keyboard to themselves.
#include <QApplication>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

#include "app_scope.h"
#include "controls/common/animated_flag.h"
#include "controls/common/confirm_dialog.h"
#include "controls/games/word_list_editor_dialog.h"
#include "controls/shell/unsaved_close_question.h"
#include "controls/updates/update_dialog.h"
#include "controls/writing/writing_guide_dialog.h"
#include "screens/article_editor_dialog.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/save_health.h"
#include "theme/text_scaler.h"
#include "theme/text_styles.h"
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
  // Gives the tile no parent, and the test keeps no pointer to it: it hands the tile to the grid
  // and finds it again through `tileAt`.
  explicit FixedTile(int height) : _height(height) {}
  // The hint's height is what a row has to honour. The width of 10 is far below the 224 the grid
  // assigns, so a grid that used hint widths would fail the geometry checks.
  QSize sizeHint() const override { return {10, _height}; }

 private:
  int _height = 0;
};

// Sends the enter or leave event straight to the widget, so the result does not depend on where
// the real pointer is. `sendEvent` delivers before it returns, which lets callers check the hover
// state on the next line and lets the events live on the stack.
void hover(QWidget* widget, bool inside) {
  if (inside) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(widget, &enter);
  } else {
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
  }
}

// One value per dialog, so that a single data-driven test can build each of them through
// `makeDialog`.
enum class DialogKind { confirm, update, guide, unsavedClose, articleEditor };

// Builds a closed dialog of the given kind, opened on behalf of `context`. The caller opens it and
// deletes it; the dialogs test calls this twice per row because each half needs a fresh one.
ModalDialog* makeDialog(DialogKind kind, QWidget* context) {
  switch (kind) {
    case DialogKind::confirm:
      return new ConfirmDialog(context, QStringLiteral("清空所有练习记录？"),
                               QStringLiteral("清空后无法恢复。"), QStringLiteral("清空"), Qt::red);
    case DialogKind::update:
      return new UpdateDialog(context, QStringLiteral("1.2.0"), QStringLiteral("1.1.9"),
                              QStringLiteral("更快\n更稳"));
    case DialogKind::guide:
      return new WritingGuideDialog(context);
    // The braces give `health` a scope of its own: without them the jump to the later case label
    // would cross its initialisation, which C++ rejects.
    case DialogKind::unsavedClose: {
      SaveHealth health;
      // One file is marked unsaved first, so the question is built from a health record that has
      // something to report.
      health.markUnsaved(QStringLiteral("records.json"),
                         SaveProblem{});
      return new UnsavedCloseQuestion(context, health);
    }
    case DialogKind::articleEditor:
      return new ArticleEditorDialog(context, std::nullopt);
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return nullptr;
}

// `isAncestorOf` is false for the dialog itself, so focus resting on the bare dialog does not
// count: one of its descendants must hold it. No focus at all is also a failure.
bool focusInside(const QWidget* dialog) {
  const QWidget* focused = QApplication::focusWidget();
  return focused != nullptr && dialog->isAncestorOf(focused);
}

}  // namespace

// Needed before `addColumn<DialogKind>` and `QFETCH` can carry the enumeration as test data. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(DialogKind)

class TestControls : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Redirects the standard folders to Qt's test locations, so the run does not touch the user's
    // own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  // The rows agree with columns = floor((width + spacing) ÷ (minTile + spacing)), held between 1
  // and the maximum, the rest of the width being shared out. At 700: 714 ÷ 184 = 3.9, so 3 columns
  // of (700 − 28) ÷ 3 = 224. At 656: 672 ÷ 336 is exactly 2, and one pixel less drops to 1. At
  // 2000 ten would fit, but the cap gives 4 of (2000 − 42) ÷ 4 = 489.5.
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
  // Checks the arithmetic alone, without a widget. `QCOMPARE` on floating-point values allows a
  // tiny relative error, so the tile width need not match bit for bit.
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
    // An empty grid must not reserve a row or a gap.
    QCOMPARE(grid.heightForWidth(700), 0);  // no children: nothing
    const int heights[] = {50, 80, 60, 40};
    for (int h : heights) {
      grid.addTile(new FixedTile(h));
    }
    // Three columns of 224: the first row is as tall as its tallest tile.
    QCOMPARE(grid.heightForWidth(700), 80 + 14 + 40);
    // A hidden widget receives its resize event only when it is shown, so the tile positions are
    // read after `show`.
    grid.resize(700, grid.heightForWidth(700));
    grid.show();
    // Columns start at 0, 224 + 14 = 238 and 476. The fourth tile wraps to y = 80 + 14 = 94, below
    // the tallest tile of the first row. Tiles take the column's width but keep their own height,
    // so the shorter ones stay at the top of the row.
    QCOMPARE(grid.tileAt(0)->geometry(), QRect(0, 0, 224, 50));
    QCOMPARE(grid.tileAt(1)->geometry(), QRect(238, 0, 224, 80));
    QCOMPARE(grid.tileAt(2)->geometry(), QRect(476, 0, 224, 60));
    QCOMPARE(grid.tileAt(3)->geometry(), QRect(0, 94, 224, 40));
  }

  // A records file may hold any number: what is shown stays a figure of a few digits.
  void figuresAreClamped_data() {
    // 42.5 tells the rounding rules apart, as half-to-even would give 42. The huge and infinite
    // rows need the clamp before any conversion to an integer, which is undefined for a double out
    // of range. NaN compares false with both bounds, so a clamp alone does not settle it; it has
    // to come out as 0.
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

  // A speed is shown from 2 seconds and 3 keys on, both limits included. The first three rows each
  // miss a limit: without the wait, one key at 1.05 s would read 57 and thirty at 1.99 s about
  // 905.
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
    // The speed is passed in as keys per minute, worked out as a caller would: 3 ÷ (2 ÷ 60) = 90
    // for the last row.
    QTEST(liveSpeedText(typed / (seconds / 60), seconds, typed), "shown");
  }

  // A button's action decides whether it is enabled: none of the three has been given one yet, so
  // a click must emit nothing. The second half gives one button an action and takes it away again.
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
      // Qt sets this attribute once a widget has a cursor of its own. Unset, the button shows its
      // parent's cursor and does not look clickable.
      QVERIFY(!button->testAttribute(Qt::WA_SetCursor));
    }
    // An inert icon button still explains itself.
    QCOMPARE(icon->toolTip(), QStringLiteral("设置"));

    int taps = 0;
    primary->setOnTap([&taps] { ++taps; });
    QTest::mouseClick(primary, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QCOMPARE(primary->cursor().shape(), Qt::PointingHandCursor);
    // An empty function withdraws the action, so the next click must leave the count at 1.
    primary->setOnTap({});
    QTest::mouseClick(primary, Qt::LeftButton);
    QCOMPARE(taps, 1);
  }

  void disabledButtonIsDimmed() {
    QWidget host;
    // A plain white host gives the translucent button a known colour to blend with.
    host.setAutoFillBackground(true);
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    host.setPalette(white);
    auto* icon = new IconBtn(Icon::gear, QStringLiteral("设置"), &host);
    // The active state fills the button with the accent, which the first sample compares exactly.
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
    // With 40 % of the accent over white, a channel of 0 in the accent becomes 255 × 0.6 = 153.
    // The check allows 2 steps either way for rounding in the blend.
    const QColor expected = lerpColor(Qt::white, accent, 0.4);
    QVERIFY2(
        qAbs(dimmed.red() - expected.red()) <= 2 && qAbs(dimmed.green() - expected.green()) <= 2,
        qPrintable(dimmed.name()));
  }

  void hoverableFollowsPointerAndTapsAnywhere() {
    Hoverable region;
    region.resize(100, 60);
    int taps = 0;
    // Keeps the order of the notifications as well as their number: one `true` on entering, one
    // `false` on leaving, no repeats.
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

    // The point is near the far corner of the 100 × 60 region, so the whole rectangle has to
    // react, not just painted content.
    QTest::mouseClick(&region, Qt::LeftButton, {}, QPoint(95, 55));  // nothing painted there
    QCOMPARE(taps, 1);
    // The right button is not a tap, so the count stays at 1.
    QTest::mouseClick(&region, Qt::RightButton, {}, QPoint(10, 10));
    QCOMPARE(taps, 1);
  }

  // A transition runs only while its owner is visible; otherwise the value goes straight to its
  // target, so nothing keeps ticking for a widget that cannot be seen.
  void hiddenOwnerDoesNotAnimate() {
    QWidget owner;
    AnimatedFlag flag(&owner, 120);
    flag.set(true);  // never shown: jumps
    QCOMPARE(flag.value(), 1.0);
    QVERIFY(!flag.isRunning());

    owner.show();
    // On a visible owner the same call starts a transition. No events are processed before the
    // `hide` below, so that call meets it still running.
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
    // A widget cannot paint outside its own rectangle, so the shadow is a separate widget under
    // the page, larger than the card it belongs to.
    const QList<ShadowLayer*> layers = page.findChildren<ShadowLayer*>();
    QCOMPARE(layers.size(), 1);
    QVERIFY(layers.first()->geometry().contains(card->geometry()));

    const QImage image = page.grab().toImage();
    const QColor inside = image.pixelColor(150, 90);
    // The card's bottom edge is at y = 140, so this point lies 6 pixels below it, within the
    // shadow; (5, 195) is clear of it and must stay pure white.
    const QColor below = image.pixelColor(150, 40 + 100 + 6);
    const QColor farAway = image.pixelColor(5, 195);
    QCOMPARE(inside.rgb(), AppPalette::of(card).card.rgb());
    QVERIFY2(below.lightness() < farAway.lightness(), qPrintable(below.name()));
    QCOMPARE(farAway.rgb(), QColor(Qt::white).rgb());

    // The layer follows the card.
    card->move(10, 10);
    // The layer is centred 7 pixels lower than the card: with the card at (10, 10) its centre is
    // (109, 59), so the layer's must be (109, 66).
    QCOMPARE(layers.first()->geometry().center(), card->geometry().center() + QPoint(0, 7));
    // `isHidden` is true for a widget hidden itself, not for one whose ancestor is hidden, so this
    // shows that the layer was hidden along with the card.
    card->hide();
    QVERIFY(layers.first()->isHidden());
  }

  void shadowTilesAreShared() {
    QImage canvas(400, 400, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Counted first because earlier tests in the same process may already have filled the cache.
    const int before = cachedShadowCount();
    const BoxShadow shadow{QColor(0, 0, 0, 40), 12, QPointF(0, 5)};
    // Twenty positions and sizes, from 100 × 50 to 233 × 69, share one corner radius and one
    // shadow. They must add a single cache entry, so neither size nor position may be part of its
    // key; otherwise a resizing card would fill the cache.
    for (int i = 0; i < 20; ++i) {
      paintBoxShadow(painter, QRectF(20 + i, 20 + i * 3, 100 + i * 7, 50 + i), 18, shadow);
    }
    QCOMPARE(cachedShadowCount(), before + 1);
  }

  void dialogsHoldTheKeyboard_data() {
    QTest::addColumn<DialogKind>("kind");
    QTest::addColumn<bool>("backdropCloses");
    QTest::newRow("confirmation: a click outside clears nothing") << DialogKind::confirm << true;
    QTest::newRow("update: a click outside is 暂不更新") << DialogKind::update << true;
    QTest::newRow("writing guide") << DialogKind::guide << true;
    QTest::newRow("unsaved close: a click outside stays") << DialogKind::unsavedClose << true;
    QTest::newRow("article editor: a click outside keeps the text")
        << DialogKind::articleEditor << false;
  }
  // Opens each dialog twice: first for the Tab cycle and Escape, then for the click on the
  // backdrop. The button outside is where focus starts and where it has to return.
  void dialogsHoldTheKeyboard() {
    QFETCH(DialogKind, kind);
    QFETCH(bool, backdropCloses);
    QWidget window;
    window.resize(900, 700);
    auto* column = new QVBoxLayout(&window);
    auto* outside = new PrimaryButton(QStringLiteral("外面"), &window);
    // A button without an action is disabled and could not take the focus.
    outside->setOnTap([] {});
    column->addWidget(outside);
    column->addStretch(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    outside->setFocus(Qt::OtherFocusReason);

    // Tab and Shift+Tab go round the dialog's own controls and never leave it.
    ModalDialog* dialog = makeDialog(kind, outside);
    dialog->open();
    QTRY_VERIFY(focusInside(dialog));
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
      QSet<QWidget*> visited;
      for (int i = 0; i < 12; ++i) {
        // The key goes to whichever widget holds the focus now, so each press continues from where
        // the last one ended. A failure prints the number of the press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        QVERIFY2(focusInside(dialog), qPrintable(QString::number(i)));
        visited.insert(QApplication::focusWidget());
      }
      // Focus stuck on one control would pass the check above, so at least two controls must have
      // been visited in each direction.
      QVERIFY(visited.size() >= 2);
    }
    // Escape answers as the cancelling button does.
    QSignalSpy finished(dialog, &QDialog::finished);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toInt(), int(QDialog::Rejected));
    QVERIFY(!dialog->isVisible());
    // Closing hands the focus back to the widget that had it before the dialog opened.
    QCOMPARE(QApplication::focusWidget(), outside);
    delete dialog;

    // A click on the dimmed backdrop answers the same, where a click outside may close.
    dialog = makeDialog(kind, outside);
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    QSignalSpy closed(dialog, &QDialog::finished);
    // The dialog covers the window and its panel stands inside it, so a point 4 pixels from the
    // corner falls on the backdrop.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(closed.size(), backdropCloses ? 1 : 0);
    // Where the dialog stays open the spy is empty, and reading its first entry would be invalid.
    if (backdropCloses)
      QCOMPARE(closed.first().first().toInt(), int(QDialog::Rejected));
    QCOMPARE(dialog->isVisible(), !backdropCloses);
    // A click on the panel itself never closes it.
    if (!backdropCloses) {
      // Done for the kind that is still open; the others have been closed by the backdrop click.
      QTest::mouseClick(dialog->panel(), Qt::LeftButton, {}, QPoint(10, 10));
      QVERIFY(dialog->isVisible());
    }
    delete dialog;
  }

  // The application's root, inside a bare outer window, carries the theme's palette
  // and the text scale; a dialog opened from a view below it must draw its stock fields
  // and tables in those colours (not the toolkit's light defaults) and its texts at
  // that scale.
  void dialogsTakeTheRootsPaletteAndTextScale_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("dark") << true;
    QTest::newRow("light") << false;
  }
  void dialogsTakeTheRootsPaletteAndTextScale() {
    QFETCH(bool, dark);
    // The theme is shared by the whole process, which is why the test sets the still light one
    // again at its end.
    Theme::instance().apply(QStringLiteral("default"),
                            dark ? AppearanceMode::dark : AppearanceMode::light);
    // The store works in a throw-away folder. Locals are destroyed in reverse order, so the window
    // goes first, then the store, and the clock and folder it was given go last.
    QTemporaryDir folder;
    ManualClock clock;
    AppStore store(clock, folder.path());
    QWidget window;
    window.resize(900, 700);
    auto* root = new QWidget(&window);
    root->setGeometry(window.rect());
    AppScope::install(root, &store);
    // Set on the root and not on the outer window: a dialog that took its colours from its
    // top-level window would miss them.
    root->setPalette(Theme::instance().qtPalette());
    setTextScaler(root, std::make_shared<LinearTextScaler>(1.5));
    // The dialogs are opened from this plain child, so they have to find the palette and the text
    // scale on an ancestor.
    auto* view = new QWidget(root);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (ModalDialog* dialog :
         {static_cast<ModalDialog*>(new ArticleEditorDialog(view, std::nullopt)),
          static_cast<ModalDialog*>(new WordListEditorDialog(view, std::nullopt))}) {
      dialog->open();
      QTRY_VERIFY(dialog->isVisible());
      // The dialog covers the outer window, not just the view it was opened from.
      QCOMPARE(dialog->geometry(), window.rect());
      QCOMPARE(appText(dialog, 12).pointSizeF(), appText(root, 12).pointSizeF());
      int fields = 0;
      // The search takes in all descendants. `QAbstractScrollArea` is the base of Qt's tables and
      // multi-line editors, so those are checked along with the single-line fields.
      for (QWidget* field : dialog->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(field) == nullptr &&
            qobject_cast<QAbstractScrollArea*>(field) == nullptr)
          continue;
        QCOMPARE(field->palette().color(QPalette::Text), root->palette().color(QPalette::Text));
        ++fields;
      }
      // Without this a dialog in which no field was found would pass unchecked.
      QVERIFY(fields >= 2);
      delete dialog;
    }
    testsupport::useStillLightTheme();
  }
};

// Supplies `main` with a `QApplication`, which must exist before any widget. The moc output is
// included below because the test class is declared in this source file.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
