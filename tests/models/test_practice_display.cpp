/*
 * Checks that a font name yields its font and title, that a font's own name leads back to it, and
 * that other names fall back to kaiti.
 */
#include <QTest>

#include "models/practice_display.h"

Q_DECLARE_METATYPE(PracticeFont)

class PracticeDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void fontFromName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<PracticeFont>("font");
    QTest::addColumn<QString>("title");
    QTest::newRow("kaiti") << "kaiti" << PracticeFont::kaiti << "楷体";
    QTest::newRow("songti") << "songti" << PracticeFont::songti << "宋体";
    QTest::newRow("heiti") << "heiti" << PracticeFont::heiti << "黑体";
    QTest::newRow("yuanti") << "yuanti" << PracticeFont::yuanti << "圆体";
    // Matching is exact, so even a difference in case ends in the fallback.
    QTest::newRow("other case falls back") << "Songti" << PracticeFont::kaiti << "楷体";
    QTest::newRow("unknown falls back") << "fangsong" << PracticeFont::kaiti << "楷体";
    QTest::newRow("empty falls back") << "" << PracticeFont::kaiti << "楷体";
  }
  void fontFromName() {
    QFETCH(QString, name);
    QFETCH(PracticeFont, font);
    QCOMPARE(practiceFontFromName(name), font);
    QTEST(title(font), "title");
    // Fallback rows go round with the font's name, not the input: Songti gives kaiti, whose name
    // gives kaiti.
    QCOMPARE(practiceFontFromName(::name(font)), font);
  }
};

QTEST_GUILESS_MAIN(PracticeDisplayTest)
#include "test_practice_display.moc"
