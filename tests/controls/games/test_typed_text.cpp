// The typed-letter pieces of the game boards: which letters are marked as typed.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include "controls/games/pinyin_run_text.h"
#include "controls/games/typed_letter_text.h"
#include "support/test_support.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

bool nearYellow(const QColor& pixel) {
  const QColor yellow = ThemeTokens::yellow();
  return std::abs(pixel.red() - yellow.red()) < 24 &&
         std::abs(pixel.green() - yellow.green()) < 24 &&
         std::abs(pixel.blue() - yellow.blue()) < 24;
}

// Whether any pixel in the columns first … last (inclusive) is close to the skin's yellow.
bool yellowIn(const QImage& image, int first, int last) {
  for (int x = std::max(first, 0); x <= std::min(last, image.width() - 1); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (nearYellow(image.pixelColor(x, y)))
        return true;
    }
  }
  return false;
}

// The horizontal extent of the pixels close to the skin's yellow, or (-1, -1).
std::pair<int, int> yellowSpan(const QImage& image) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (yellowIn(image, x, x)) {
      first = first < 0 ? x : first;
      last = x;
    }
  }
  return {first, last};
}

template <class Piece>
QImage render(const Piece& piece) {
  const QSizeF size = piece.size(nullptr);
  QImage image(size.toSize() + QSize(2, 2), QImage::Format_ARGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  piece.paint(painter, QPointF(1, 1), nullptr);
  return image;
}

// The cell of each code point of `text` as drawn in `font` from x = 1: measured, not
// assumed, so that whichever face serves the text the cells stay where it draws them.
QList<QPair<qreal, qreal>> cells(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const QList<uint> codePoints = text.toUcs4();
  QList<QPair<qreal, qreal>> spans;
  for (qsizetype i = 0; i < codePoints.size(); ++i) {
    const auto advanceTo = [&](qsizetype end) {
      return 1 + metrics.horizontalAdvance(
                     QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.data()), end));
    };
    spans.append({advanceTo(i), advanceTo(i + 1)});
  }
  return spans;
}

// Whether the middle of a cell, clear of its neighbours' anti-aliased edges, has yellow.
bool yellowInCell(const QImage& image, const QPair<qreal, qreal>& cell) {
  const qreal inset = (cell.second - cell.first) * 0.2;
  return yellowIn(image, qCeil(cell.first + inset), qFloor(cell.second - inset));
}

}  // namespace

class TestTypedText : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void typedLettersAreMarkedFromTheLeft() {
    const QImage none = render(TypedLetterText(QStringLiteral("apple"), 0, 50));
    QCOMPARE(yellowSpan(none).first, -1);
    const QImage two = render(TypedLetterText(QStringLiteral("apple"), 2, 50));
    const auto cell = cells(QStringLiteral("apple"),
                            appText(50, {.weight = 700, .letterSpacing = 2, .mono = true}));
    QVERIFY2(yellowInCell(two, cell[0]) && yellowInCell(two, cell[1]), "a and p are yellow");
    for (int i = 2; i < 5; ++i) QVERIFY2(!yellowInCell(two, cell[i]), "p, l, e are not");
    // More than the word holds marks it all and does not overrun.
    const QImage all = render(TypedLetterText(QStringLiteral("apple"), 9, 50));
    QVERIFY(yellowInCell(all, cell[4]));
  }

  // The typed letters of the toneless pinyin light the same letters of the pinyin as
  // shown, tone letters included, and nothing after them.
  void pinyinMarksExactlyTheTypedLetters_data() {
    QTest::addColumn<QString>("pinyin");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("marked");  // one character per code point: x lit, . not
    QTest::newRow("nothing typed")
        << QStringLiteral("w\u01D4 f\u00E0n") << 0 << QStringLiteral("......");
    QTest::newRow("wu of wǔ fàn") << QStringLiteral("w\u01D4 f\u00E0n") << 2
                                  << QStringLiteral("xx....");
    QTest::newRow("wuf of wǔ fàn")
        << QStringLiteral("w\u01D4 f\u00E0n") << 3 << QStringLiteral("xx.x..");
    QTest::newRow("all of nǐ hǎo")
        << QStringLiteral("n\u01D0 h\u01CEo") << 5 << QStringLiteral("xx.xxx");
    QTest::newRow("lv of lǜ yè") << QStringLiteral("l\u01DC y\u00E8") << 2
                                 << QStringLiteral("xx...");
    QTest::newRow("xi of xī'ān") << QStringLiteral("x\u012B'\u0101n") << 2
                                 << QStringLiteral("xx...");
    QTest::newRow("a tone mark written apart")
        << QStringLiteral("wu\u030C fan") << 2 << QStringLiteral("xxx....");
  }
  void pinyinMarksExactlyTheTypedLetters() {
    QFETCH(QString, pinyin);
    QFETCH(int, typed);
    QFETCH(QString, marked);
    const PinyinRunText piece(pinyin, typed, true, 22);
    const QImage image = render(piece);
    const auto cell = cells(pinyin, appText(22, {.weight = 500, .mono = true}));
    QCOMPARE(cell.size(), marked.size());
    for (qsizetype i = 0; i < cell.size(); ++i) {
      if (QChar::category(pinyin.toUcs4().at(i)) == QChar::Mark_NonSpacing)
        continue;  // drawn over the letter before it
      QVERIFY2(yellowInCell(image, cell[i]) == (marked[i] == u'x'),
               qPrintable(QStringLiteral("code point %1").arg(i)));
    }
    QCOMPARE(piece.size(nullptr).width(), PinyinRunText(pinyin, 0, false, 22).size(nullptr).width());
  }
};

QTEST_MAIN(TestTypedText)
#include "test_typed_text.moc"
