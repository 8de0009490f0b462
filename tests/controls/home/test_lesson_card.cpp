// The lesson card: preview cutting, difficulty capsules, its accessible name, and
// activation by mouse and keyboard.
#include <QAccessible>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "controls/home/lesson_card.h"
#include "support/test_support.h"
#include "theme/tokens.h"

namespace {

// Checks the lesson card and the functions for its preview text, difficulty label and hue with
// small lessons built in memory, not taken from the catalog. lessonOf() makes one unit for each
// UTF-16 code unit of the text, so a test chooses text and difficulty while id, mode and titles
// stay fixed. The data-driven tests call the functions directly; the others build real cards and
// count taps in local counters captured by the tap callbacks.
LessonPtr lessonOf(const QString& text, qint64 difficulty = 1) {
  QList<PracticeUnit> units;
  for (const QChar c : text) {
    PracticeUnit unit;
    unit.setC(QString(c));
    unit.setNl(c == QLatin1Char('\n'));
    // A line break carries only the nl flag and no req; other units ask for exactly their own
    // character.
    if (!unit.nl()) {
      unit.setReq(QString(c));
    }
    units.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("kb-test"), PracticeMode::keyboard,
                                            QStringLiteral("基准键位"), QStringLiteral("ASDF JKL;"),
                                            difficulty, text, units);
}

}  // namespace

class TestLessonCard : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    testsupport::useStillLightTheme();
  }

  void previewIsCutAt46CodeUnits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("preview");
    // 45 a's and a closing b: a cut one unit early would lose the b, one unit late would let the c
    // of the next row through.
    const QString exactly46 = QString(45, QLatin1Char('a')) + QLatin1Char('b');
    QTest::newRow("46 units stay whole") << exactly46 << exactly46;
    QTest::newRow("47 units keep the first 46") << exactly46 + QLatin1Char('c') << exactly46;
    QTest::newRow("line breaks read as spaces") << QStringLiteral("asdf\njkl;")
                                                << QStringLiteral("asdf jkl;");
    // A character outside the basic plane takes two code units.
    QTest::newRow("code units, not characters")
        << QString(44, QLatin1Char('a')) + QStringLiteral("😀xy")
        << QString(44, QLatin1Char('a')) + QStringLiteral("😀");
  }
  void previewIsCutAt46CodeUnits() {
    QFETCH(QString, text);
    QFETCH(QString, preview);
    QCOMPARE(lessonPreviewText(*lessonOf(text)), preview);
  }

  void difficulty_data() {
    QTest::addColumn<qint64>("difficulty");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("hue");
    // Qt Test builds the rows after initTestCase(), so these are the hues of the theme set there.
    const SkinPrimitives& hues = ThemeTokens::activePrimitives();
    QTest::newRow("1 is for beginners") << qint64(1) << QStringLiteral("入门") << hues.green;
    QTest::newRow("2 goes further") << qint64(2) << QStringLiteral("进阶") << hues.orange;
    QTest::newRow("3 is a challenge") << qint64(3) << QStringLiteral("挑战") << hues.pink;
    // Zero does not count as easier than 1: it shares label and hue with 3.
    QTest::newRow("0 is a challenge too") << qint64(0) << QStringLiteral("挑战") << hues.pink;
  }
  void difficulty() {
    QFETCH(qint64, difficulty);
    QFETCH(QString, label);
    QFETCH(QColor, hue);
    QCOMPARE(difficultyLabel(difficulty), label);
    QCOMPARE(difficultyHue(difficulty), hue);
  }

  void accessibleNameReadsWhatItShows() {
    LessonCard practised(lessonOf(QStringLiteral("asdf")), 41.5);
    // The best speed is read as a whole number, 41.5 becoming 42, and 4 is the length of "asdf".
    QCOMPARE(practised.accessibleName(),
             QStringLiteral("基准键位，入门，4 字符，最佳速度 42 字/分"));
    // Without a best speed that part of the name is left out, not read as 0.
    LessonCard fresh(lessonOf(QStringLiteral("asdf"), 2), std::nullopt);
    QCOMPARE(fresh.accessibleName(), QStringLiteral("基准键位，进阶，4 字符"));
    int taps = 0;
    fresh.setOnTap([&] { ++taps; });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&fresh);
    QVERIFY(face != nullptr);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), fresh.accessibleName());
    // The press action of the accessibility interface must run the same callback as a click.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(taps, 1);
  }

  void tabThenEnterOrSpaceActivates() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new LessonCard(lessonOf(QStringLiteral("asdf")), std::nullopt);
    auto* second = new LessonCard(lessonOf(QStringLiteral("jkl;")), std::nullopt);
    layout->addWidget(first);
    layout->addWidget(second);
    int firstTaps = 0;
    int secondTaps = 0;
    first->setOnTap([&] { ++firstTaps; });
    second->setOnTap([&] { ++secondTaps; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Tab moves on from the focused widget, so the first card needs the focus before the key is
    // sent.
    first->setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Return);
    QTest::keyClick(second, Qt::Key_Space);
    QCOMPARE(secondTaps, 2);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one tap also shows that neither Tab nor the keys sent to the second card activated
    // the first.
    QCOMPARE(firstTaps, 1);
  }
};

QTEST_MAIN(TestLessonCard)
#include "test_lesson_card.moc"
