// Text drawn from a kept layout lands on exactly the pixels QPainter::drawText gives, in
// every alignment, clipped like it when it overflows its box, under a moved or scaled
// painter and on a second paint from the cache.
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include "theme/cached_text.h"
#include "theme/text_styles.h"

namespace {

using Draw = std::function<void(QPainter&)>;

// Renders one text call on a fresh 160 by 60 canvas. Background, render hints, transform, font and
// pen are set here before draw runs, so two images made with the same font and transform can
// differ only through the callback.
QImage painted(const QFont& font, const QTransform& transform, const Draw& draw) {
  QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xF4, 0xF1, 0xEA));
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setTransform(transform);
  painter.setFont(font);
  painter.setPen(QColor(0x33, 0x55, 0xAA));
  draw(painter);
  return image;
}

}  // namespace

// Checks drawCachedText against QPainter::drawText by painting the same text through both and
// comparing the whole images. The reference is made on the spot, not stored, so the result does
// not hang on which fonts the machine has. One test takes a box with alignment flags, the other a
// baseline point.
class TestCachedText : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void sameAsDrawText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QTransform>("transform");
    // Positions and sizes are fractional so that a layout snapped to whole pixels would differ
    // from the reference.
    const QRectF cap(3.37, 5.81, 41.2, 23.6);
    const QRectF wide(10.5, 8.25, 130.3, 30.7);
    const QFont label = appText(13, {.weight = 500});
    const QFont bold = appText(13.7, {.weight = 700, .mono = true});
    const QFont figure = appText(17, {.weight = 600});
    const int centre = Qt::AlignCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("cap letter") << "F" << bold << cap << centre << QTransform();
    QTest::newRow("cap word") << "Shift" << label << cap << centre << QTransform();
    QTest::newRow("cap chinese") << "空格" << label << cap << centre << QTransform();
    QTest::newRow("figure left") << "00:12" << figure << wide << left << QTransform();
    QTest::newRow("right bottom") << "12.5%" << figure << wide
                                  << int(Qt::AlignRight | Qt::AlignBottom) << QTransform();
    QTest::newRow("top left") << "下一个按键：F" << label << wide
                              << int(Qt::AlignLeft | Qt::AlignTop) << QTransform();
    QTest::newRow("overflows its box, clipped")
        << "Caps Lock" << figure << cap << centre << QTransform();
    // Same text, font and box as the row above; the flag alone decides whether the part outside
    // the box is painted.
    QTest::newRow("overflow not clipped")
        << "Caps Lock" << figure << cap << int(Qt::AlignCenter | Qt::TextDontClip) << QTransform();
    // The box's left edge lands at 3.37 + 17.3 = 20.67, again between pixels.
    QTest::newRow("moved painter")
        << "jf" << label << cap << centre << QTransform::fromTranslate(17.3, 4.6);
    QTest::newRow("scaled painter")
        << "食指" << label << cap << left << QTransform::fromScale(0.8, 0.8);
    QTest::newRow("two lines go to drawText") << "a\nb" << label << wide << left << QTransform();
  }

  void sameAsDrawText() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QRectF, box);
    QFETCH(int, flags);
    QFETCH(QTransform, transform);
    const QImage expected =
        painted(font, transform, [&](QPainter& p) { p.drawText(box, flags, text); });
    // Twice: once laid out, once from the cache.
    for (int round = 0; round < 2; ++round) {
      // The reference is painted once, so both rounds must match the same image; the round number
      // does not enter the drawing.
      const QImage actual =
          painted(font, transform, [&](QPainter& p) { drawCachedText(p, box, flags, text); });
      QCOMPARE(actual, expected);
    }
  }

  // Covers the overload that takes a point: the text starts there and sits on that baseline, with
  // no box, alignment or clipping. The string mixes Chinese and Latin characters.
  void baselineSameAsDrawText() {
    const QFont font = appText(25, {.weight = 600});
    const QPointF baseline(12.4, 40.3);
    const QImage expected =
        painted(font, {}, [&](QPainter& p) { p.drawText(baseline, QStringLiteral("练习 ab")); });
    const QImage actual = painted(
        font, {}, [&](QPainter& p) { drawCachedText(p, baseline, QStringLiteral("练习 ab")); });
    QCOMPARE(actual, expected);
    // Equal images would also result from plain forwarding to drawText, so this asks that at least
    // one text is really kept.
    QVERIFY(cachedTextCount() > 0);
  }
};

QTEST_MAIN(TestCachedText)
#include "test_cached_text.moc"
