// The typed-letter pieces of the game boards: which letters are marked as typed.
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>

#include "controls/games/pinyin_run_text.h"
#include "controls/games/typed_letter_text.h"
#include "support/test_support.h"
#include "theme/tokens.h"

namespace {

// The horizontal extent of the pixels close to the skin's yellow, or (-1, -1).
std::pair<int, int> yellowSpan(const QImage& image) {
  const QColor yellow = ThemeTokens::yellow();
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - yellow.red()) < 24 && std::abs(pixel.green() - yellow.green()) < 24 &&
          std::abs(pixel.blue() - yellow.blue()) < 24) {
        first = first < 0 ? x : first;
        last = x;
        break;
      }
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
    const auto [first, last] = yellowSpan(two);
    QVERIFY(first >= 0);
    QVERIFY2(last < two.width() / 2, "only the first two of five letters are yellow");
    // More than the word holds marks it all and does not overrun.
    QVERIFY(yellowSpan(render(TypedLetterText(QStringLiteral("apple"), 9, 50))).second >
            two.width() * 3 / 4);
  }

  void pinyinCountsOnlyPlainLetters() {
    // "nǐ hǎo": the letters are n, h, o; two typed marks n and h, never the tone vowels.
    const QString pinyin = QStringLiteral("n\u01D0 h\u01CEo");
    const PinyinRunText piece(pinyin, 2, true, 22);
    const QImage image = render(piece);
    const auto [first, last] = yellowSpan(image);
    QVERIFY(first >= 0);
    const qreal cell = image.width() / 6.0;  // monospace: six code points
    QVERIFY2(first < cell, "n is marked");
    QVERIFY2(last >= 3 * cell && last < 4 * cell, "h is the last marked letter");
    QCOMPARE(piece.size(nullptr).width(), PinyinRunText(pinyin, 0, false, 22).size(nullptr).width());
  }
};

QTEST_MAIN(TestTypedText)
#include "test_typed_text.moc"
