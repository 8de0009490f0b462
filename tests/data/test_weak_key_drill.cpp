// The weak-key drill: which letters it picks and when there is not yet enough data, and
// the lesson it makes: only the chosen letters, the home row and spaces, every chosen
// letter practised, real words of the catalog, the same lesson for the same statistics.

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include "data/catalog.h"
#include "data/weak_key_drill.h"
#include "engine/key_tally.h"
#include "store/key_stats.h"
#include "support/test_support.h"

namespace {

struct KeyFigures {
  char16_t key;
  int hits;
  int misses;
  int msPerHit = 200;
};

// Statistics of one run per entry, in the order given.
KeyStats statsOf(const QList<KeyFigures>& keys) {
  KeyStats stats;
  for (const KeyFigures& figures : keys) {
    KeyTally run;
    qint64 at = 0;
    for (int i = 0; i < figures.hits; ++i) {
      run.hit(figures.key, at);
      at += figures.msPerHit;
    }
    for (int i = 0; i < figures.misses; ++i) {
      run.miss(figures.key, u'x');
    }
    stats.add(run);
  }
  return stats;
}

// Twelve letters with enough keystrokes; r u v b n m miss most, in that order.
QList<KeyFigures> typicalLearner() {
  return {{u'r', 60, 12}, {u'u', 70, 10}, {u'v', 44, 6},  {u'b', 50, 6},
          {u'n', 80, 8},  {u'm', 60, 4},  {u'a', 200, 2}, {u's', 150, 1},
          {u'e', 300, 3}, {u't', 220, 2}, {u'o', 180, 0}, {u'i', 150, 1}};
}

QString typeable(const LessonData& lesson) {
  QString text;
  for (const PracticeUnit& unit : lesson.units) {
    if (unit.req()) {
      text += *unit.req();
    }
  }
  return text;
}

}  // namespace

Q_DECLARE_METATYPE(QList<KeyFigures>)

class TestWeakKeyDrill : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { _catalog = Catalog::load({testsupport::sourceAssetsPath()}); }

  void notEnoughDataSaysWhatIsMissing_data() {
    QTest::addColumn<QList<KeyFigures>>("keys");
    QTest::addColumn<int>("lettersWithEnough");
    QTest::addColumn<qint64>("missing");
    QTest::newRow("nothing typed yet") << QList<KeyFigures>{} << 0 << qint64(6 * 30);
    QTest::newRow("five letters ready, the sixth on its way")
        << QList<KeyFigures>{{u'a', 30, 0}, {u's', 30, 0}, {u'd', 28, 2}, {u'f', 40, 0},
                             {u'j', 31, 0}, {u'k', 12, 3}, {u'l', 5, 0}}
        << 5 << qint64(15);
    QTest::newRow("symbols and digits do not count")
        << QList<KeyFigures>{{u';', 100, 10}, {u'1', 100, 10}, {u' ', 500, 0}} << 0
        << qint64(6 * 30);
  }
  void notEnoughDataSaysWhatIsMissing() {
    QFETCH(QList<KeyFigures>, keys);
    QFETCH(int, lettersWithEnough);
    QFETCH(qint64, missing);
    const KeyStats stats = statsOf(keys);
    const WeakKeyChoice choice = chooseWeakKeys(stats);
    QVERIFY(!choice.ready());
    QVERIFY(choice.keys.isEmpty());
    QCOMPARE(choice.lettersWithEnough, lettersWithEnough);
    QCOMPARE(choice.keystrokesMissing, missing);
    QVERIFY(weakKeyDrill(stats, *_catalog) == nullptr);
  }

  void picksTheSixWeakestLetters() {
    const WeakKeyChoice choice = chooseWeakKeys(statsOf(typicalLearner()));
    QVERIFY(choice.ready());
    QCOMPARE(choice.lettersWithEnough, 12);
    QCOMPARE(choice.keystrokesMissing, 0);
    QCOMPARE(choice.keys, (QStringList{"r", "u", "v", "b", "n", "m"}));

    // Equal shares of misses: the slower letter first, then the earlier one.
    const WeakKeyChoice ties = chooseWeakKeys(statsOf({{u'a', 30, 0, 100},
                                                       {u'b', 30, 0, 300},
                                                       {u'c', 30, 0, 200},
                                                       {u'd', 30, 0, 200},
                                                       {u'e', 30, 0, 100},
                                                       {u'f', 30, 0, 100},
                                                       {u'g', 30, 0, 100}}));
    QCOMPARE(ties.keys, (QStringList{"b", "c", "d", "a", "e", "f"}));
  }

  void drillHoldsOnlyTheChosenKeysTheHomeRowAndSpaces() {
    const LessonPtr drill = weakKeyDrill(statsOf(typicalLearner()), *_catalog);
    QVERIFY(drill != nullptr);
    QCOMPARE(drill->id, kWeakKeyDrillID);
    QCOMPARE(drill->mode, PracticeMode::keyboard);
    QCOMPARE(drill->title, QStringLiteral("薄弱键强化"));
    const QString allowed = QStringLiteral("ruvbnm ") + kHomeRowLetters;
    const QString typed = typeable(*drill);
    for (const QChar c : typed) {
      QVERIFY2(allowed.contains(c), qPrintable(QString(c)));
    }
    for (const QChar c : QStringLiteral("ruvbnm")) {
      QVERIFY2(typed.count(c) >= 8, qPrintable(QString(c)));
    }
    // Units outside the lines are only the line breaks.
    for (const PracticeUnit& unit : drill->units) {
      QVERIFY(unit.req() || unit.nl());
    }
    // Some of it is real words of the catalog, each using a chosen letter.
    const QStringList pool = drillWordPool(*_catalog);
    int words = 0;
    for (const QString& token : drill->text.split(QRegularExpression(QStringLiteral("\\s+")))) {
      if (pool.contains(token) && token.size() > 3) {
        ++words;
      }
    }
    QVERIFY2(words >= 6, qPrintable(drill->text));
  }

  void sameStatisticsSameDrill() {
    // The same figures reached in a different order of runs.
    QList<KeyFigures> reversed = typicalLearner();
    std::reverse(reversed.begin(), reversed.end());
    const LessonPtr first = weakKeyDrill(statsOf(typicalLearner()), *_catalog);
    const LessonPtr second = weakKeyDrill(statsOf(reversed), *_catalog);
    QCOMPARE(first->text, second->text);
    QCOMPARE(first->units, second->units);
    QCOMPARE(first->subtitle, second->subtitle);
  }

  void wordPoolLeavesOutCapitalsAndForeignLetters() {
    const QStringList pool =
        weakKeyDrill(QStringList{"q", "z", "x", "w", "v", "b"},
                     QStringList{"jazz", "Quads", "fax", "café", "was", "dad", "zq", "bad"})
            ->text.split(QRegularExpression(QStringLiteral("\\s+")));
    // "dad" uses no chosen letter; "Quads" asks for Shift; "café" has a letter beyond a–z
    // (the pool from the catalog leaves those out, and the chooser never takes them).
    QVERIFY(pool.contains(QStringLiteral("jazz")));
    QVERIFY(pool.contains(QStringLiteral("was")));
    QVERIFY(!pool.contains(QStringLiteral("dad")));
    QVERIFY(!pool.contains(QStringLiteral("Quads")));
    QVERIFY(!pool.contains(QStringLiteral("café")));
    const QStringList catalogPool = drillWordPool(*_catalog);
    QVERIFY(!catalogPool.isEmpty());
    for (const QString& word : catalogPool) {
      QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]{2,8}$")).match(word).hasMatch(),
               qPrintable(word));
    }
  }

 private:
  CatalogPtr _catalog;
};

QTEST_MAIN(TestWeakKeyDrill)
#include "test_weak_key_drill.moc"
