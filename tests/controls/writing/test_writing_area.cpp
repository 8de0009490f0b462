/*
 * Checks the text area that lays characters into the squares of writing paper, from typed, pasted
 * or composed text down to the positions and pixels that result. Most tests take an area from
 * makeArea, change its text, then read back character positions, the grid data kept on a text
 * block, or a grabbed image. The rest drive the grid controller or the paper painter directly,
 * without a widget. A slot ending in _data supplies rows to the slot of the same name, which Qt
 * Test runs once per row. On 田字格 at scale 1 a square is 36 pixels and a unit is 18, and the
 * literal positions rest on that.
 */
#include <QtTest>

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

#include "controls/writing/grid_text_controller.h"
#include "controls/writing/writing_area.h"
#include "controls/writing/writing_paper_painter.h"
#include "models/grid_typography.h"
#include "models/writing_paper.h"
#include "support/test_support.h"
#include "theme/text_styles.h"

namespace {

// The paper is set before the resize, and the width is rounded up from the metrics so that a
// fractional box width cannot cost the last square of a row. The 400 pixel height leaves the short
// texts of these tests in view.
std::unique_ptr<WritingArea> makeArea(WritingPaper paper = WritingPaper::tianzige,
                                      qreal scale = 1.0, const QString& font = "kaiti") {
  auto area = std::make_unique<WritingArea>();
  const PaperMetrics metrics = paperMetrics(paper, 27 * scale);
  area->setPaper(metrics, font);
  area->resize(qCeil(metrics.boxWidth), 400);
  area->setSelectionColor(QColor(47, 107, 255, 102));
  area->show();
  return area;
}

// Returns null when the first block carries no grid data, as on letter paper, so callers that
// expect a grid check the pointer or rely on one being there.
const GridBlockData* firstBlockData(const WritingArea& area) {
  return GridTextController::blockData(area.document()->firstBlock());
}

// The event carries composing text and no commit string, so the document itself stays as it was.
// sendEvent delivers synchronously, and the caller can inspect the layout as soon as this returns.
void sendPreedit(WritingArea& area, const QString& preedit) {
  QInputMethodEvent event(preedit, {});
  QCoreApplication::sendEvent(&area, &event);
}

// A default event has an empty preedit, so this one both ends the composition and inserts the
// commit string at the cursor.
void sendCommit(WritingArea& area, const QString& commit) {
  QInputMethodEvent event;
  event.setCommitString(commit);
  QCoreApplication::sendEvent(&area, &event);
}

// The threshold has to separate the glyph from the paper's own lines: a guide line darker than
// grey 110 would be measured as part of the character.
bool isInk(QRgb pixel) { return qGray(pixel) < 110; }

}  // namespace

class WritingAreaTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Test mode redirects the standard writable locations, which keeps the user's own settings and
    // data out of the run.
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  // Every character starts where the units of the characters before it end.
  void charactersSitAtTheirUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("font");
    QTest::newRow("mixed Chinese and English")
        << u"我有3本书，Hi good. 你好World"_qs << 1.0 << "kaiti";
    QTest::newRow("dashes, ellipses and capitals") << u"A——B……c《书》"_qs << 1.0 << "kaiti";
    QTest::newRow("small paper in Song") << u"春眠不觉晓 spring 处处闻啼鸟"_qs << 0.75 << "songti";
    QTest::newRow("large paper in Hei") << u"Hello 世界, ok"_qs << 1.45 << "heiti";
  }
  void charactersSitAtTheirUnits() {
    QFETCH(QString, text);
    QFETCH(qreal, scale);
    QFETCH(QString, font);
    auto area = makeArea(WritingPaper::tianzige, scale, font);
    area->replaceText(text);
    const qreal unit = area->metrics().unitWidth();
    qreal expected = 0;
    // The expected position is a running sum of piece advances in units. In 你ok, the first piece
    // advances 2 units plus a gap of 1, so o starts at 3 × 18 = 54. The tolerance of 0.1 absorbs
    // rounding at fractional scales.
    for (const GridPiece& piece : planGridText(text).pieces) {
      QVERIFY2(qAbs(area->characterX(piece.start) - expected) < 0.1,
               qPrintable(QStringLiteral("%1 at %2, expected %3")
                              .arg(piece.text)
                              .arg(area->characterX(piece.start))
                              .arg(expected)));
      expected += piece.advance() * unit;
    }
  }

  // Pasted paragraphs each start on a row of their own, one row of the paper high,
  // every character in its squares, as if the entry had been opened with that text.
  void pastedParagraphsTakeRowsOfTheirOwn() {
    auto area = makeArea();
    const QString paragraph = QStringLiteral("春天来了，小草从地下探出头来，柳树发芽了，桃花也开了。");
    const QString text = paragraph + u'\n' + paragraph + u'\n' + paragraph;
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text);
    // The clipboard takes ownership of the mime data, hence the release.
    QApplication::clipboard()->setMimeData(mime.release());
    area->paste();
    QCOMPARE(area->document()->blockCount(), 3);
    const qreal pitch = area->metrics().rowPitch;
    QAbstractTextDocumentLayout* layout = area->document()->documentLayout();
    QList<qreal> rowTops;
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next()) {
      QCOMPARE(block.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
      QCOMPARE(block.blockFormat().lineHeight(), pitch);
      const GridBlockData* data = GridTextController::blockData(block);
      QVERIFY(data != nullptr);
      // There is one spacing per character, so a paragraph whose data was left over from a shorter
      // or longer text fails here.
      QCOMPARE(data->spacings.size(), block.text().size());
      const QTextLayout* lines = block.layout();
      // A line's y is relative to its block, so the block's top is added to compare rows across
      // paragraphs.
      const qreal top = layout->blockBoundingRect(block).top();
      for (int i = 0; i < lines->lineCount(); ++i)
        rowTops.append(top + lines->lineAt(i).y());
    }
    // A paragraph has 27 characters, which fill one row of 20 squares and 7 of the next. Three
    // paragraphs give six rows, and row i must lie exactly i pitches below the first, so space
    // between paragraphs would fail as well.
    QVERIFY(rowTops.size() >= 6);  // each paragraph wraps onto a second row
    for (qsizetype i = 0; i < rowTops.size(); ++i)
      QCOMPARE(rowTops.at(i) - rowTops.first(), i * pitch);
  }

  void wrapsAtTwentySquares() {
    auto area = makeArea();
    area->replaceText(QString(25, QChar(u'字')));
    const QTextLayout* layout = area->document()->firstBlock().layout();
    // The 25 characters split into 20 and 5, and two rows of 36 make the document 72 high.
    QCOMPARE(layout->lineCount(), 2);
    QCOMPARE(layout->lineAt(0).textLength(), 20);
    // Lines are exactly one row apart.
    QCOMPARE(area->document()->documentLayout()->documentSize().height(), 2.0 * 36);
  }

  void composingTakesNoSquareUntilCommitted() {
    auto area = makeArea();
    area->setFocus();
    area->replaceText(u"你好"_qs);
    QTextCursor cursor = area->textCursor();
    // The cursor stands between the two characters, so the composed letters push 好 to the right
    // while 你 stays in place.
    cursor.setPosition(1);
    area->setTextCursor(cursor);
    sendPreedit(*area, u"ni"_qs);
    QCOMPARE(area->toPlainText(), u"你好"_qs);
    const GridBlockData* data = firstBlockData(*area);
    QVERIFY(data != nullptr);
    QCOMPARE(data->preeditStart, 1);
    QCOMPARE(data->preeditLength, 2);
    QCOMPARE(data->layout.pieces.at(0).gap, 0);  // no gap next to a word being composed
    // Composing text is laid out at the font's natural width instead of in units. Position 1 is
    // still 好 in the document, and it is drawn after the 36 pixels of 你 and the width of "ni".
    const qreal natural = QFontMetricsF(area->writingFont()).horizontalAdvance(u"ni"_qs);
    QVERIFY2(qAbs(area->characterX(1) - (36 + natural)) < 1,
             qPrintable(QStringLiteral("%1, expected %2").arg(area->characterX(1)).arg(36 + natural)));

    // Once committed, 们 takes a full square: it starts at 36 and 好 moves on to 72. The preedit
    // length must return to 0, or the block would still be laid out as if composing.
    sendCommit(*area, u"们"_qs);
    QCOMPARE(area->toPlainText(), u"你们好"_qs);
    QCOMPARE(firstBlockData(*area)->preeditLength, 0);
    QCOMPARE(area->characterX(1), 36.0);
    QCOMPARE(area->characterX(2), 72.0);
  }

  void committedLettersGetTheirGap() {
    auto area = makeArea();
    area->setFocus();
    area->replaceText(u"你"_qs);
    area->moveCaretToEnd();
    sendPreedit(*area, u"ok"_qs);
    QCOMPARE(firstBlockData(*area)->layout.pieces.at(0).gap, 0);
    sendCommit(*area, u"ok"_qs);
    QCOMPARE(area->toPlainText(), u"你ok"_qs);
    // The gap of one unit appears on the piece before the letters. That puts o at 36 + 18 = 54 and
    // k one unit later at 72.
    QCOMPARE(firstBlockData(*area)->layout.pieces.at(0).gap, 1);
    QCOMPARE(area->characterX(1), 54.0);
    QCOMPARE(area->characterX(2), 72.0);
  }

  // The cache holds one entry for each of the four different characters, and setting an equal spec
  // again leaves the count at 4. The text is cleared before the font changes, so the new spec has
  // nothing to measure and the count of 0 shows that no old entry survived.
  void specChangesEmptyTheCache() {
    QTextDocument document;
    GridTextController controller(&document);
    document.setPlainText(u"你好ab"_qs);
    const GridTextSpec kai{kaiText(27, u"kaiti"), 18, u"kaiti|27|36"_qs};
    controller.setSpec(kai);
    QCOMPARE(controller.measureCacheSize(), 4);
    controller.setSpec(kai);
    QCOMPARE(controller.measureCacheSize(), 4);
    document.setPlainText(QString());
    controller.setSpec(GridTextSpec{kaiText(27, u"heiti"), 18, u"heiti|27|36"_qs});
    QCOMPARE(controller.measureCacheSize(), 0);
  }

  void equalSpacingsShareOneRun_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("runs");
    QTest::newRow("Chinese only") << u"春眠不觉晓，处处闻啼鸟。"_qs << 1;
    // No two neighbours here share a spacing, so five characters make five runs, while the twelve
    // characters of the row above share a single one.
    QTest::newRow("a run per change of spacing") << u"你好ab好"_qs << 5;
  }
  void equalSpacingsShareOneRun() {
    QFETCH(QString, text);
    QFETCH(int, runs);
    auto area = makeArea();
    area->replaceText(text);
    QCOMPARE(area->document()->firstBlock().layout()->formats().size(), runs);
  }

  void plainPapersLayTextOutNormally() {
    auto area = makeArea(WritingPaper::letter);
    area->replaceText(u"你好ab"_qs);
    // Without a spec the controller attaches no block data and adds no letter spacing, so the text
    // keeps the font's own advances.
    QVERIFY(!area->controller()->spec());
    QVERIFY(firstBlockData(*area) == nullptr);
    for (const QTextLayout::FormatRange& range :
         area->document()->firstBlock().layout()->formats())
      QCOMPARE(range.format.fontLetterSpacing(), 0.0);
    // The text starts after the margin line.
    QCOMPARE(area->characterX(0), 30.0);
  }

  // The lists hold one entry per selection box. Two letters give two boxes of 18 that together
  // fill a square, and a letter before 好 gives one box of 18 + 18 = 36, its own unit and the gap.
  void selectionFillsSquares_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<qreal>>("lefts");
    QTest::addColumn<QList<qreal>>("widths");
    QTest::newRow("a Chinese character lights its square")
        << u"你好"_qs << 1 << 2 << QList<qreal>{36} << QList<qreal>{36};
    QTest::newRow("two small letters light one square")
        << u"ab"_qs << 0 << 2 << QList<qreal>{0, 18} << QList<qreal>{18, 18};
    QTest::newRow("the gap after a letter is included")
        << u"a好"_qs << 0 << 1 << QList<qreal>{0} << QList<qreal>{36};
  }
  void selectionFillsSquares() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<qreal>, lefts);
    QFETCH(QList<qreal>, widths);
    auto area = makeArea();
    area->replaceText(text);
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(start);
    // KeepAnchor leaves the anchor at start, which turns the move into a selection from start to
    // end.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
    const QList<QRectF> boxes = area->selectionBoxes();
    QCOMPARE(boxes.size(), lefts.size());
    for (int i = 0; i < boxes.size(); ++i) {
      QCOMPARE(boxes.at(i).left(), lefts.at(i));
      QCOMPARE(boxes.at(i).width(), widths.at(i));
      QCOMPARE(boxes.at(i).top(), 0.0);
      QCOMPARE(boxes.at(i).height(), 36.0);
    }
  }

  // A glyph is drawn in the middle of its square, across and down.
  void glyphsAreCentredInTheirSquares_data() {
    QTest::addColumn<WritingPaper>("paper");
    QTest::newRow("tianzige") << WritingPaper::tianzige;
    QTest::newRow("composition, squares between row gaps") << WritingPaper::composition;
  }
  void glyphsAreCentredInTheirSquares() {
    QFETCH(WritingPaper, paper);
    auto area = makeArea(paper);
    area->replaceText(u"国"_qs);
    const QImage image = area->grab().toImage();
    const PaperMetrics& m = area->metrics();
    const QRect square(0, qRound(WritingPaperPainter::squareTop(m, 0)), m.cellSize, m.cellSize);
    // The bounds start inside out, so the first ink pixel sets all four. If no ink is found, right
    // stays at the left edge and the check after the loops fails instead of comparing meaningless
    // margins.
    int left = square.right(), right = square.left(), top = square.bottom(), bottom = square.top();
    // The scan stays clear of the square's border, whose lines could otherwise count as ink.
    // Coordinates are logical, and the device pixel ratio converts them to pixels of the grabbed
    // image.
    for (int y = square.top() + 2; y < square.bottom() - 1; ++y) {
      for (int x = square.left() + 2; x < square.right() - 1; ++x) {
        if (isInk(image.pixel(x * image.devicePixelRatio(), y * image.devicePixelRatio()))) {
          left = qMin(left, x);
          right = qMax(right, x);
          top = qMin(top, y);
          bottom = qMax(bottom, y);
        }
      }
    }
    QVERIFY2(right > left && bottom > top, "no ink in the first square");
    const int marginLeft = left - square.left();
    const int marginRight = square.right() - right;
    const int marginTop = top - square.top();
    const int marginBottom = square.bottom() - bottom;
    QVERIFY2(qAbs(marginLeft - marginRight) <= 2,
             qPrintable(QStringLiteral("left %1 right %2").arg(marginLeft).arg(marginRight)));
    QVERIFY2(qAbs(marginTop - marginBottom) <= 3,
             qPrintable(QStringLiteral("top %1 bottom %2").arg(marginTop).arg(marginBottom)));
  }

  // The paper painted at any scroll offset is the paper at offset 0 moved up by it.
  void paperScrollsWithTheText_data() {
    QTest::addColumn<WritingPaper>("paper");
    QTest::addColumn<int>("scroll");
    QTest::newRow("tianzige by one row") << WritingPaper::tianzige << 36;
    QTest::newRow("mizige by part of a row") << WritingPaper::mizige << 50;
    // Of the 1400 rendered rows, 1400 - 1190 = 210 overlap with the unscrolled image and can be
    // compared.
    QTest::newRow("composition across a sheet") << WritingPaper::composition << 1190;
    QTest::newRow("letter") << WritingPaper::letter << 77;
  }
  void paperScrollsWithTheText() {
    QFETCH(WritingPaper, paper);
    QFETCH(int, scroll);
    const PaperMetrics metrics = paperMetrics(paper, 27);
    const int height = 1400;
    const auto render = [&](int offset) {
      QImage image(metrics.paperWidth, height, QImage::Format_ARGB32_Premultiplied);
      // A new QImage has undefined contents, so pixels the painter leaves alone would differ at
      // random between the two renders without this fill.
      image.fill(Qt::transparent);
      QPainter painter(&image);
      WritingPaperPainter().paint(painter, metrics, paperPalette(paper), offset, height);
      return image;
    };
    const QImage top = render(0);
    const QImage scrolled = render(scroll);
    // Row y of the scrolled image must equal row y + scroll of the unscrolled one. Sampling every
    // third row and fifth column keeps the comparison quick.
    for (int y = 0; y + scroll < height; y += 3) {
      for (int x = 0; x < metrics.paperWidth; x += 5) {
        if (scrolled.pixel(x, y) != top.pixel(x, y + scroll))
          QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
      }
    }
  }

  // A dash is 3 long and the gap 2.5, so dashes start at 0, 5.5 and 11. The third would reach 14
  // and is cut at 12.
  void guideDashes() {
    const QList<QLineF> dashes = WritingPaperPainter::dashes({0, 0}, {12, 0});
    QCOMPARE(dashes.size(), 3);
    QCOMPARE(dashes.at(0), QLineF(0, 0, 3, 0));
    QCOMPARE(dashes.at(1), QLineF(5.5, 0, 8.5, 0));
    QCOMPARE(dashes.at(2), QLineF(11, 0, 12, 0));  // cut at the segment's end
  }
};

// The widgets, the clipboard and the fonts need a full application object, which this macro
// creates before running the slots.
QTEST_MAIN(WritingAreaTest)
#include "test_writing_area.moc"
