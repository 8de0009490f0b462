/*
 * Checks how text is laid out on a writing grid and which English sentence endings are reported in
 * Chinese lines. Widths and gaps are counted in half-squares, so a Chinese character is 2 and a
 * small letter 1. The layout tests plan a string, flatten the resulting pieces into lists and
 * compare these with the row. They also check the table that leads from a position in the string
 * back to its piece. The writing checks run on the bare text and need no layout.
 */
#include <QtTest>

#include "models/grid_typography.h"

namespace {

using IntList = QList<int>;

// Flattening the pieces lets one comparison cover the whole row, including the number of pieces.
IntList unitsOf(const GridLayout& layout) {
  IntList units;
  for (const GridPiece& piece : layout.pieces)
    units.append(piece.units);
  return units;
}

// A gap is stored on the piece before the boundary: "ok好" gives 0, 1, 0, with the gap on the k and
// not on 好.
IntList gapsOf(const GridLayout& layout) {
  IntList gaps;
  for (const GridPiece& piece : layout.pieces)
    gaps.append(piece.gap);
  return gaps;
}

const QString kIssue = QStringLiteral("中文句末的英文单词，建议使用中文标点（。！？）");

}  // namespace

class GridTypographyTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void units_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<IntList>("units");
    QTest::addColumn<IntList>("gaps");
    QTest::newRow("two Chinese characters") << u"你好"_qs << IntList{2, 2} << IntList{0, 0};
    // The digit meets Chinese on both sides, so 有 carries the gap before it and the 3 carries the
    // gap after it.
    QTest::newRow("digit between Chinese gets a gap on both sides")
        << u"我有3本书"_qs << IntList{2, 2, 1, 2, 2} << IntList{0, 1, 1, 0, 0};
    QTest::newRow("capital takes a square, small letter half")
        << u"Hi"_qs << IntList{2, 1} << IntList{0, 0};
    QTest::newRow("word and full stop are five half-squares")
        << u"good."_qs << IntList{1, 1, 1, 1, 1} << IntList{0, 0, 0, 0, 0};
    QTest::newRow("doubled dash") << u"——"_qs << IntList{2, 2} << IntList{0, 0};
    QTest::newRow("single dash fills two squares") << u"—"_qs << IntList{4} << IntList{0};
    // Dashes are paired from the left. The pair takes 2 + 2, and the one left over is drawn as a
    // full dash of 4.
    QTest::newRow("three dashes: a pair, then one alone")
        << u"———"_qs << IntList{2, 2, 4} << IntList{0, 0, 0};
    QTest::newRow("doubled ellipsis") << u"……"_qs << IntList{2, 2} << IntList{0, 0};
    QTest::newRow("four ellipses are two pairs")
        << u"…………"_qs << IntList{2, 2, 2, 2} << IntList{0, 0, 0, 0};
    QTest::newRow("full-width comma never gets a gap")
        << u"中文，English"_qs << IntList{2, 2, 2, 2, 1, 1, 1, 1, 1, 1}
        << IntList{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The line break is a piece of its own with no width, and it keeps 中 and A from counting as
    // neighbours.
    QTest::newRow("no gap across a line break")
        << u"中\nA"_qs << IntList{2, 0, 2} << IntList{0, 0, 0};
    QTest::newRow("Latin then Chinese") << u"ok好"_qs << IntList{1, 1, 2} << IntList{0, 1, 0};
    // 〇 is U+3007, outside the block of unified ideographs, so a plain range check on that block
    // would miss it and lose the gap.
    QTest::newRow("ling zero counts as Chinese") << u"〇a"_qs << IntList{2, 1} << IntList{1, 0};
    QTest::newRow("space, tab and carriage return")
        << u" \t\r"_qs << IntList{1, 2, 0} << IntList{0, 0, 0};
    // The characters are the first and last of the four ASCII punctuation ranges, so a limit that
    // is off by one shows up.
    QTest::newRow("ASCII punctuation ranges")
        << u"!/:@[`{~"_qs << IntList{1, 1, 1, 1, 1, 1, 1, 1} << IntList{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("space between scripts makes no gap")
        << u"好 a"_qs << IntList{2, 1, 1} << IntList{0, 0, 0};
    QTest::newRow("Chinese punctuation and symbols fill a square")
        << u"《》€"_qs << IntList{2, 2, 2} << IntList{0, 0, 0};
    QTest::newRow("empty text") << QString() << IntList{} << IntList{};
  }
  void units() {
    QFETCH(QString, text);
    QFETCH(IntList, units);
    QFETCH(IntList, gaps);
    const GridLayout layout = planGridText(text);
    QCOMPARE(unitsOf(layout), units);
    QCOMPARE(gapsOf(layout), gaps);
    // There is one slot for each UTF-16 unit, not for each visible character; the loop then checks
    // that a piece's first unit leads back to that piece.
    QCOMPARE(layout.unitSlots.size(), text.size());
    for (int i = 0; i < layout.pieces.size(); ++i) {
      const GridPiece& piece = layout.pieces.at(i);
      QCOMPARE(piece.text, text.mid(piece.start, piece.length));
      QCOMPARE(layout.unitSlots.at(piece.start), i);
    }
  }

  void surrogatePairs() {
    // U+20BB7 𠮷 is outside the basic plane; a lone high surrogate stands for itself.
    const QString text = u"a𠮷"_qs + QChar(0xD842) + u"b"_qs;
    const GridLayout layout = planGridText(text);
    // Five UTF-16 units make four pieces: a, the pair at 1 and 2, the lone surrogate at 3, and b
    // at 4.
    QCOMPARE(layout.pieces.size(), 4);
    const GridPiece& pair = layout.pieces.at(1);
    QCOMPARE(pair.start, 1);
    QCOMPARE(pair.length, 2);
    QCOMPARE(pair.units, 2);
    QCOMPARE(pair.text, u"𠮷"_qs);
    QCOMPARE(layout.unitSlots.at(1), 1);
    // The second half of the pair leads to the same piece, so a position in the middle of a
    // character still finds it.
    QCOMPARE(layout.unitSlots.at(2), 1);
    // Comparing addresses proves that pieceAt takes a text position and returns a reference into
    // the layout, not a copy.
    QCOMPARE(&layout.pieceAt(2), &layout.pieces.at(1));
    const GridPiece& lone = layout.pieces.at(2);
    QCOMPARE(lone.start, 3);
    QCOMPARE(lone.length, 1);
    QCOMPARE(lone.units, 2);
    // Only CJK of the basic plane counts as Chinese for the gap.
    QCOMPARE(gapsOf(layout), (IntList{0, 0, 0, 0}));
  }

  // The range is half-open: 1 to 3 covers both letters of "你ni". A gap that would touch the
  // composed text is held back, and -1, -1 means nothing is being composed.
  void composingRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<IntList>("gaps");
    QTest::newRow("letters being composed after a character")
        << u"你ni"_qs << 1 << 3 << IntList{0, 0, 0};
    QTest::newRow("the same letters committed") << u"你ni"_qs << -1 << -1 << IntList{1, 0, 0};
    QTest::newRow("composition before a character") << u"ab好"_qs << 0 << 2 << IntList{0, 0, 0};
    // Only b is being composed, so the gap between 好 and b goes while the one between a and 好
    // stays.
    QTest::newRow("gap away from the composition stays")
        << u"a好b"_qs << 2 << 3 << IntList{1, 0, 0};
    QTest::newRow("empty range is no composition") << u"你n"_qs << 1 << 1 << IntList{1, 0};
  }
  void composingRange() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(IntList, gaps);
    QCOMPARE(gapsOf(planGridText(text, start, end)), gaps);
  }

  // An ending counts when a Latin word is followed by an ASCII stop, the line also holds Chinese,
  // and the stop is not inside a word.
  void writingChecks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("issues");
    QTest::newRow("English full stop ends a Chinese line")
        << u"我最喜欢的运动是 football."_qs << 1;
    QTest::newRow("English sentence alone") << u"I like football."_qs << 0;
    QTest::newRow("Chinese on the next line does not count")
        << u"I like football.\n我也喜欢。"_qs << 0;
    QTest::newRow("a number is not a word") << u"圆周率约是 3.14 左右"_qs << 0;
    // The Chinese may come after the stop as well as before it, so an abbreviation such as "Mr."
    // is reported too.
    QTest::newRow("abbreviation before Chinese on the same line") << u"Mr. 王老师"_qs << 1;
    QTest::newRow("full stop right before a Chinese character") << u"我去了 school.明天"_qs << 1;
    QTest::newRow("two endings on one line") << u"我说 yes! 他说 no?"_qs << 2;
    QTest::newRow("question and exclamation") << u"你好吗 ok?"_qs << 1;
    QTest::newRow("space before the stop") << u"这是 pen ."_qs << 1;
    // The stop in "e.g" runs straight into a letter, so it ends nothing.
    QTest::newRow("followed by a Latin letter") << u"中文 e.g 例子"_qs << 0;
    QTest::newRow("word with apostrophe") << u"我想 it’s fine."_qs << 1;
    QTest::newRow("Chinese punctuation is fine") << u"我喜欢 football。"_qs << 0;
    QTest::newRow("ideographic space follows") << u"中 end.\u3000"_qs << 1;
    QTest::newRow("extension A character counts as Chinese") << u"㐀 end."_qs << 1;
    QTest::newRow("empty text") << QString() << 0;
  }
  void writingChecks() {
    QFETCH(QString, text);
    QFETCH(int, issues);
    const QList<GridWritingIssue> found = checkGridWriting(text);
    // Only the number of issues and their message are compared; where an issue lies in the text is
    // not checked here.
    QCOMPARE(found.size(), issues);
    for (const GridWritingIssue& issue : found)
      QCOMPARE(issue.message, kIssue);
  }
};

// The functions under test work on plain strings, so the tests run without any application object.
QTEST_APPLESS_MAIN(GridTypographyTest)
#include "test_grid_typography.moc"
