/*
 * Holds the writing papers to literal layout numbers, names and colours. metrics_data() feeds one
 * paper and scale per row to metrics(), which asks paperMetrics() for a font of 27 times the scale
 * and checks the answer field by field. The other two tests stand alone and share no state with
 * it.
 */
#include <QtTest>

#include "models/writing_paper.h"

class WritingPaperTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Cells are 36 and row gaps 12 times the scale, rounded: at 1.45 that is 52.2 to 52 and 17.4 to
  // 17. The grid papers are 20 cells wide, with 3.1 more for the box. The page height is rows
  // times pitch, 25 * (52 + 17) = 1725. QTest checks each value against its column's exact type,
  // hence 900.0 and not 900.
  void metrics_data() {
    QTest::addColumn<WritingPaper>("paper");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("box");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qreal>("pageHeight");
    QTest::addColumn<qreal>("inset");
    QTest::newRow("tianzige at 1.0") << WritingPaper::tianzige << 1.0 << 36 << 0 << 720 << 723.1
                                     << 25 << 900.0 << 0.0;
    QTest::newRow("composition at 1.0 has a row gap")
        << WritingPaper::composition << 1.0 << 36 << 12 << 720 << 723.1 << 25 << 1200.0 << 0.0;
    QTest::newRow("mizige at 0.75") << WritingPaper::mizige << 0.75 << 27 << 0 << 540 << 543.1
                                    << 25 << 675.0 << 0.0;
    QTest::newRow("tianzige at 1.45 rounds 52.2") << WritingPaper::tianzige << 1.45 << 52 << 0
                                                  << 1040 << 1043.1 << 25 << 1300.0 << 0.0;
    QTest::newRow("composition at 1.45") << WritingPaper::composition << 1.45 << 52 << 17 << 1040
                                         << 1043.1 << 25 << 1725.0 << 0.0;
    QTest::newRow("letter at 1.0: A4 pages, text after the margin")
        << WritingPaper::letter << 1.0 << 36 << 0 << 620 << 620.0 << 24 << 864.0 << 30.0;
    QTest::newRow("blank at 0.75") << WritingPaper::blank << 0.75 << 27 << 0 << 620 << 620.0
                                   << 32 << 864.0 << 0.0;
  }
  void metrics() {
    QFETCH(WritingPaper, paper);
    QFETCH(qreal, scale);
    QFETCH(int, cell);
    QFETCH(int, gap);
    QFETCH(int, width);
    QFETCH(qreal, box);
    QFETCH(int, rows);
    QFETCH(qreal, pageHeight);
    QFETCH(qreal, inset);
    const PaperMetrics m = paperMetrics(paper, 27 * scale);
    QCOMPARE(m.fontSize, 27 * scale);
    QCOMPARE(m.cellSize, cell);
    QCOMPARE(m.rowGap, gap);
    QCOMPARE(m.rowPitch, cell + gap);
    QCOMPARE(m.paperWidth, width);
    QCOMPARE(m.boxWidth, box);
    QCOMPARE(m.rowsPerPage, rows);
    QCOMPARE(m.pageHeight(), pageHeight);
    // Half a cell can be a fraction, 13.5 for a cell of 27, so the division is by 2.0.
    QCOMPARE(m.unitWidth(), cell / 2.0);
    QCOMPARE(m.textInset, inset);
  }

  void names() {
    QStringList titles;
    for (const WritingPaper paper : kAllWritingPapers) {
      // The round trip also fails when two papers share a name.
      QCOMPARE(writingPaperFromName(name(paper)), paper);
      titles << title(paper);
    }
    // Fixes the order of kAllWritingPapers as well as the titles.
    QCOMPARE(titles, (QStringList{"田字格", "米字格", "作文本", "信纸", "空白纸"}));
    // A capital L is enough to miss the letter paper; an unmatched or empty name gives tianzige.
    QCOMPARE(writingPaperFromName(u"Letter"), WritingPaper::tianzige);
    QCOMPARE(writingPaperFromName(u""), WritingPaper::tianzige);
    QVERIFY(isGridPaper(WritingPaper::composition));
    QVERIFY(!isGridPaper(WritingPaper::letter));
  }

  void palettesAreFixed() {
    QCOMPARE(paperPalette(WritingPaper::mizige).line.rgba(), 0xFFE2A49Cu);
    QCOMPARE(paperPalette(WritingPaper::composition).margin.rgba(), 0xFFD98C8Cu);
    QCOMPARE(paperPalette(WritingPaper::letter).paper.rgba(), 0xFFFFF9ECu);
    QCOMPARE(paperPalette(WritingPaper::blank).ink.rgba(), 0xFF2B2B2Bu);
  }
};

QTEST_APPLESS_MAIN(WritingPaperTest)
#include "test_writing_paper.moc"
