/*
 * Searches the shipped poems by characters, full pinyin, initials and author, and checks which
 * poems come back and in what order. The catalog is loaded once and then reached through
 * Catalog::instance(), so the load has to come first. Each test builds its own index from the
 * poems and a function giving a character's reading, and gets back positions in that same poem
 * list.
 */
#include <QtTest>

#include "data/catalog.h"
#include "data/poem_search.h"
#include "support/test_support.h"

class PoemSearchTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { Catalog::load({testsupport::sourceAssetsPath()}); }

  void findsByCharactersAndPinyin_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("title");   // must be found
    QTest::addColumn<bool>("first");      // and lead as an exact title match
    QTest::newRow("characters") << "床前明月光" << "静夜思" << false;
    QTest::newRow("title") << "静夜思" << "静夜思" << true;
    QTest::newRow("full pinyin") << "jingyesi" << "静夜思" << true;
    QTest::newRow("spaced pinyin") << "  Jing Ye Si " << "静夜思" << true;
    QTest::newRow("apostrophes") << "jing'ye'si" << "静夜思" << true;
    QTest::newRow("initials") << "jys" << "静夜思" << true;
    // A match inside the title's pinyin, here the tail of jingyesi, has to find the poem but need
    // not lead.
    QTest::newRow("part of the pinyin") << "yesi" << "静夜思" << false;
    QTest::newRow("author's pinyin") << "libai" << "静夜思" << false;
    QTest::newRow("author's pinyin spaced") << "li bai" << "静夜思" << false;
  }
  void findsByCharactersAndPinyin() {
    QFETCH(QString, query);
    QFETCH(QString, title);
    QFETCH(bool, first);
    const QList<PoemPtr>& poems = Catalog::instance().poems();
    const PoemSearchIndex index(poems, [](char32_t c) { return Catalog::instance().pinyinOf(c); });
    const PoemSearchIndex::Found found = index.find(query, [](int) { return true; });
    QStringList titles;
    // The results are indexes into poems, so ascending numbers mean catalog order. With exactCount
    // 1, a result of 40, 3, 17 passes the last check, since only 3, 17 must be sorted.
    for (const int i : found.poems) titles.append(poems[i]->title);
    QVERIFY2(titles.contains(title), qPrintable(query));
    // Stops a search that returns everything from passing.
    QVERIFY(titles.size() < poems.size());
    if (first) {
      QCOMPARE(titles.first(), title);
      QVERIFY(found.exactCount >= 1);
    }
    // Apart from the leading exact matches, the poems keep catalog order.
    QVERIFY(std::is_sorted(found.poems.begin() + found.exactCount, found.poems.end()));
  }

  void authorPinyinFindsOnlyThatAuthor() {
    const QList<PoemPtr>& poems = Catalog::instance().poems();
    const PoemSearchIndex index(poems, [](char32_t c) { return Catalog::instance().pinyinOf(c); });
    const PoemSearchIndex::Found found = index.find("libai", [](int) { return true; });
    // Without this, an empty result would pass the loop unchecked.
    QVERIFY(!found.poems.isEmpty());
    for (const int i : found.poems) {
      // Li Bai's poems, and those that name him in their title.
      QVERIFY2(poems[i]->author == QStringLiteral("李白") || poems[i]->title.contains("李白"),
               qPrintable(poems[i]->title + poems[i]->author));
    }
  }

  void keepsTheFilterAndEmptyQueries() {
    const QList<PoemPtr>& poems = Catalog::instance().poems();
    const PoemSearchIndex index(poems, [](char32_t c) { return Catalog::instance().pinyinOf(c); });
    // A query of spaces alone counts as empty and gives every poem the filter accepts.
    QCOMPARE(index.find("   ", [](int) { return true; }).poems.size(), poems.size());
    QVERIFY(index.find("jingyesi", [](int) { return false; }).poems.isEmpty());
    // A query that is neither characters of a poem nor pinyin finds nothing.
    QVERIFY(index.find("zzzzq", [](int) { return true; }).poems.isEmpty());
    // The initials jys do find a poem, so it is the added digit that must prevent the match.
    QVERIFY(index.find("jys1", [](int) { return true; }).poems.isEmpty());
  }
};

QTEST_GUILESS_MAIN(PoemSearchTest)
#include "test_poem_search.moc"
