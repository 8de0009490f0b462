// The dialogs that ask how sheets and copybooks are put on paper: what the desk's
// choices come to in millimetres and page sizes, the choices made from the keyboard,
// the entry left out when none is open, and the file name a PDF is offered under.
#include <QStandardPaths>
#include <QTest>

#include <memory>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "controls/common/text_line.h"
#include "controls/writing/copybook_dialog.h"
#include "controls/writing/paper_choice_row.h"
#include "controls/writing/paper_output.h"
#include "controls/writing/paper_print_dialog.h"
#include "controls/writing/writing_choice_chip.h"
#include "support/test_support.h"

namespace {

// Works the print and copybook dialogs through their own chips and buttons, and the functions
// beside them through tables. In the print dialog the chips fill a PaperPrintChoices;
// sheetOptionsFor() turns such choices into a SheetOptions, and sheetSummary() puts that into
// words. The copybook dialog yields its options directly and also remembers which of its two
// buttons closed it. Dialogs are opened with show() and not exec(), so the test keeps control and
// presses the keys itself. This list plays the desk's sizes, and the size row offers them in the
// same order.
const QList<PaperPrintDialog::DeskSize> kDeskSizes{
    {QStringLiteral("小"), 0.75}, {QStringLiteral("标准"), 1.0}, {QStringLiteral("大"), 1.2},
    {QStringLiteral("特大"), 1.45}};

// Chooses chip `index` of `row` as the keyboard does: focus, then Space.
void press(PaperChoiceRow* row, int index) {
  // The index is a position in the row, not the value the chip stands for, and it must lie within
  // the row.
  WritingChoiceChip* chip = row->chips().at(index);
  chip->setFocus(Qt::TabFocusReason);
  QTest::keyClick(chip, Qt::Key_Space);
}

}  // namespace

class TestPaperPrintDialog : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }
  // Runs before each test, so each gets a fresh window as parent for its dialogs.
  void init() {
    _window = std::make_unique<QWidget>();
    _window->resize(1000, 900);
    _window->show();
  }
  // The dialogs live on the stack of the test, so they are already gone when their parent window
  // is deleted here.
  void cleanup() { _window.reset(); }

  void choicesBecomeSheetOptions_data() {
    // Enum values travel as int and are cast back in the test, so the table needs no metatype for
    // them.
    QTest::addColumn<int>("paper");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<qreal>("squareMm");
    QTest::addColumn<QString>("summary");
    QTest::newRow("small mizige on A4")
        << int(WritingPaper::mizige) << 0.75 << int(QPageSize::A4) << 7.0
        << QStringLiteral("每格 7 毫米，每行 20 格，按实际尺寸打印");
    // A5 is 148 mm wide: 20 squares of 8 mm would need 160 mm, so the row holds 15, which take 120
    // mm.
    QTest::newRow("standard composition on A5")
        << int(WritingPaper::composition) << 1.0 << int(QPageSize::A5) << 8.0
        << QStringLiteral("每格 8 毫米，每行 15 格，按实际尺寸打印");
    // 20 squares of 9.5 mm take 190 mm, which fits the 216 mm width of Letter.
    QTest::newRow("large tianzige on Letter")
        << int(WritingPaper::tianzige) << 1.2 << int(QPageSize::Letter) << 9.5
        << QStringLiteral("每格 9.5 毫米，每行 20 格，按实际尺寸打印");
    // This paper has lines and no squares, so the summary names the line spacing and no count per
    // row.
    QTest::newRow("largest letter paper")
        << int(WritingPaper::letter) << 1.45 << int(QPageSize::A4) << 11.0
        << QStringLiteral("行距 11 毫米，按实际尺寸打印");
  }
  void choicesBecomeSheetOptions() {
    QFETCH(int, paper);
    QFETCH(qreal, scale);
    QFETCH(int, pageSize);
    QFETCH(qreal, squareMm);
    QFETCH(QString, summary);
    PaperPrintChoices choices;
    choices.paper = static_cast<WritingPaper>(paper);
    choices.scale = scale;
    choices.pageSize = static_cast<QPageSize::PageSizeId>(pageSize);
    const SheetOptions options = sheetOptionsFor(choices, QStringLiteral("songti"));
    QCOMPARE(options.paper, choices.paper);
    QCOMPARE(options.squareMm, squareMm);
    QCOMPARE(options.pageSize, choices.pageSize);
    QCOMPARE(options.fontName, QStringLiteral("songti"));
    QCOMPARE(sheetSummary(options), summary);
  }

  void dialogStartsFromTheDeskAndFollowsTheKeyboard() {
    PaperPrintChoices initial;
    initial.paper = WritingPaper::mizige;
    initial.scale = 1.2;
    PaperPrintDialog dialog(_window.get(), PaperPrintDialog::Purpose::pdf, kDeskSizes, initial,
                            true);
    dialog.show();
    // Opening the dialog must not alter the choices it was given.
    QCOMPARE(dialog.choices(), initial);
    QCOMPARE(dialog.paperRow()->selected(), 1);
    // Scale 1.2 is the third entry of kDeskSizes, so chip 2 starts out selected.
    QCOMPARE(dialog.sizeRow()->selected(), 2);
    QCOMPARE(dialog.pageSizeRow()->selected(), 0);
    // The name carries the row's title and the size in millimetres, so it makes sense when read
    // out without the rest of the row.
    QCOMPARE(dialog.sizeRow()->chips().at(2)->accessibleName(),
             QStringLiteral("格子大小：大 · 9.5 毫米"));
    QCOMPARE(dialog.confirmButton()->label(), QStringLiteral("导出 PDF…"));
    // The page count belongs to blank sheets only.
    QVERIFY(!dialog.pageCountRow()->isEnabled());

    press(dialog.paperRow(), 2);
    press(dialog.sizeRow(), 0);
    press(dialog.pageSizeRow(), 2);
    // Chip 1 switches to blank sheets. This has to come before the page count is pressed, since a
    // disabled row takes neither focus nor keys.
    press(dialog.contentRow(), 1);
    QVERIFY(dialog.pageCountRow()->isEnabled());
    press(dialog.pageCountRow(), 2);
    PaperPrintChoices expected;
    expected.blank = true;
    expected.paper = WritingPaper::composition;
    expected.scale = 0.75;
    expected.pageSize = QPageSize::Letter;
    expected.pages = 3;
    // Compared as a whole, so a press that also changed some other choice would fail here.
    QCOMPARE(dialog.choices(), expected);
    QVERIFY2(dialog.summaryLine()->text().contains(QStringLiteral("每格 7 毫米")),
             qPrintable(dialog.summaryLine()->text()));
    QVERIFY(dialog.summaryLine()->text().contains(QStringLiteral("3 页空白练习纸")));

    dialog.confirmButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.confirmButton(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void withoutAnEntryOnlyBlankSheetsAreOffered() {
    // The choices passed in do not ask for blank sheets; it is the last argument, no entry open,
    // that has to turn them on.
    PaperPrintDialog dialog(_window.get(), PaperPrintDialog::Purpose::print, kDeskSizes, {}, false);
    dialog.show();
    QVERIFY(dialog.choices().blank);
    QVERIFY(!dialog.contentRow()->chips().first()->isEnabled());
    QVERIFY(dialog.pageCountRow()->isEnabled());
    QCOMPARE(dialog.confirmButton()->label(), QStringLiteral("打印预览…"));
    // Escape goes to the dialog itself, which QDialog answers by rejecting.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  void copybookChoicesBecomeItsOptions() {
    QList<PracticeUnit> units{
        PracticeUnit(QStringLiteral("床"), QStringLiteral("chuang"), QStringLiteral("chuáng"), false),
        PracticeUnit(QStringLiteral("，"), std::nullopt, std::nullopt, false),
        PracticeUnit(QStringLiteral("前"), QStringLiteral("qian"), QStringLiteral("qián"), false)};
    const CopybookText text{QStringLiteral("静夜思"), QStringLiteral("唐 · 李白"), units};
    // Three units, but the comma is not counted; the summary further down also speaks of 2
    // characters.
    QCOMPARE(text.characterCount(), 2);
    CopybookDialog dialog(_window.get(), text);
    dialog.show();
    QCOMPARE(dialog.accessibleName(), QStringLiteral("制作字帖：静夜思"));
    // Compared with freshly built options and not with numbers, so the defaults can change without
    // touching this test.
    const CopybookOptions defaults;
    QCOMPARE(dialog.options().squareMm, defaults.squareMm);
    QCOMPARE(dialog.options().traceCopies, defaults.traceCopies);

    press(dialog.squareRow(), 2);
    // The trace row starts at 0, so here the chip's position is also the number of copies.
    press(dialog.traceRow(), 8);
    press(dialog.emptyRow(), dialog.emptyRow()->chips().size() - 1);
    press(dialog.pageSizeRow(), 1);
    QCOMPARE(dialog.options().squareMm, PaperSheets::copybookSquareSizes().at(2));
    QCOMPARE(dialog.options().traceCopies, 8);
    // The last chip of this row stands for -1 and not for a count of squares, so code that reads
    // emptySquares must allow for a negative value.
    QCOMPARE(dialog.options().emptySquares, -1);
    QCOMPARE(dialog.options().pageSize, QPageSize::A5);
    QVERIFY2(dialog.summaryLine()->text().startsWith(QStringLiteral("共 2 个字；每格 18 毫米")),
             qPrintable(dialog.summaryLine()->text()));
    // Tracing can be switched off altogether; 0 is a valid choice.
    press(dialog.traceRow(), 0);
    QCOMPARE(dialog.options().traceCopies, 0);

    // Print is the answer until the PDF button is pressed, so that button has to set the output as
    // well as accept the dialog.
    QCOMPARE(dialog.output(), CopybookDialog::Output::print);
    dialog.pdfButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.pdfButton(), Qt::Key_Space);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.output(), CopybookDialog::Output::pdf);
  }

  void pdfIsOfferedUnderTheTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << QStringLiteral("我的妈妈") << QStringLiteral("我的妈妈.pdf");
    // Refused characters act as spaces, runs of spaces shrink to one and the ends are trimmed: the
    // colon and the space after it leave a single gap, and the final star leaves nothing.
    QTest::newRow("refused characters") << QStringLiteral("a/b: 春?晓*")
                                        << QStringLiteral("a b 春 晓.pdf");
    // A title with nothing usable in it falls back to a fixed name, so the file never ends up as a
    // bare extension.
    QTest::newRow("nothing left") << QStringLiteral(" /// ") << QStringLiteral("稿纸.pdf");
    QTest::newRow("dots alone") << QStringLiteral("..") << QStringLiteral("稿纸.pdf");
  }
  void pdfIsOfferedUnderTheTitle() {
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    const QString path = PaperOutput::suggestedPdfPath(title);
    QCOMPARE(QFileInfo(path).fileName(), fileName);
    // The expected folder is asked from Qt in the same run, so the check holds on any machine and
    // in test mode.
    QCOMPARE(QFileInfo(path).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  }

 private:
  std::unique_ptr<QWidget> _window;
};

QTEST_MAIN(TestPaperPrintDialog)
#include "test_paper_print_dialog.moc"
