// The shipped content (assets/data), loaded through the catalog as the app loads it:
// every unit types what it should, ids are unique, the entries the app opens by id exist,
// every textbook has playable levels, the pinyin table is complete enough, and
// well-known poem lines carry the right readings of their polyphonic characters.
#include <QtTest>

#include <QSet>

#include "data/catalog.h"
#include "support/test_support.h"

namespace {

bool isHan(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF);
}

bool isAsciiLetterOrDigit(QChar c) {
  return c.unicode() < 128 && c.isLetterOrNumber();
}

// Every Chinese character shows pinyin and is typed as its toneless form; ASCII letters
// and digits are typed in lower case; everything else is passed over.
void verifyChineseUnits(const QString& owner, const QList<PracticeUnit>& units) {
  for (const PracticeUnit& u : units) {
    if (u.nl) {
      QVERIFY2(!u.req, qPrintable(owner + ": a line break is typed"));
      continue;
    }
    QCOMPARE(u.c.size(), 1);
    const QChar c = u.c.at(0);
    if (isHan(c)) {
      QVERIFY2(u.py && !u.py->isEmpty(), qPrintable(owner + ": no pinyin for " + u.c));
      QVERIFY2(u.req && *u.req == normalizePinyin(*u.py),
               qPrintable(owner + ": " + u.c + " is typed as " + u.req.value_or("nothing")));
      QVERIFY2(!u.req->isEmpty(), qPrintable(owner + ": " + u.c + " has an empty typed form"));
    } else if (isAsciiLetterOrDigit(c)) {
      QCOMPARE(u.req.value_or(QString()), u.c.toLower());
    } else {
      QVERIFY2(!u.req, qPrintable(owner + ": punctuation " + u.c + " must be passed over"));
    }
  }
}

}  // namespace

class ContentTest : public QObject {
  Q_OBJECT

 private:
  CatalogPtr _catalog;

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    _catalog = Catalog::load({testsupport::sourceAssetsPath()});
    QVERIFY(_catalog);
  }

  void hasEnoughOfEveryKind() {
    QVERIFY(_catalog->lessonsFor(PracticeMode::keyboard).size() >= 24);
    QVERIFY(_catalog->lessonsFor(PracticeMode::words).size() >= 16);
    QVERIFY(_catalog->lessonsFor(PracticeMode::articles).size() >= 12);
    QVERIFY(_catalog->lessonsFor(PracticeMode::chinese).size() >= 16);
    QVERIFY(_catalog->poems().size() >= 300);
    for (const LessonPtr& lesson : _catalog->lessonsFor(PracticeMode::keyboard))
      QVERIFY2(lesson->characterCount() >= 60, qPrintable(lesson->id));
  }

  void chineseUnitsAreTypedAsTheirPinyin() {
    for (const LessonPtr& lesson : _catalog->lessonsFor(PracticeMode::chinese))
      verifyChineseUnits(lesson->id, lesson->units);
    for (const PoemPtr& poem : _catalog->poems()) verifyChineseUnits(poem->id, poem->units);
  }

  void englishUnitsAreTypedAsShown() {
    for (const PracticeMode mode :
         {PracticeMode::keyboard, PracticeMode::words, PracticeMode::articles}) {
      for (const LessonPtr& lesson : _catalog->lessonsFor(mode)) {
        for (const PracticeUnit& u : lesson->units) {
          if (u.nl) {
            QVERIFY2(!u.req, qPrintable(lesson->id));
          } else {
            QVERIFY2(u.req && *u.req == u.c, qPrintable(lesson->id + ": " + u.c));
            QVERIFY2(u.c.size() == 1 && u.c.at(0).unicode() >= 0x20 && u.c.at(0).unicode() < 0x7F,
                     qPrintable(lesson->id + ": not on a standard keyboard: " + u.c));
          }
        }
      }
    }
  }

  void linesFitThePracticeView() {
    for (const LessonPtr& lesson : _catalog->lessons()) {
      const int width = lesson->mode == PracticeMode::chinese ? 22 : 60;
      for (const LessonLine& line : lesson->lines())
        QVERIFY2(line.text().size() <= width, qPrintable(lesson->id + ": " + line.text()));
    }
    for (const PoemPtr& poem : _catalog->poems()) {
      for (const QString& line : poem->lines) QVERIFY2(line.size() <= 22, qPrintable(poem->id));
      QCOMPARE(poem->lines.join(QLatin1Char('\n')), poem->text);
    }
  }

  void idsAreUniqueAndResolve() {
    for (const PracticeMode mode : {PracticeMode::keyboard, PracticeMode::words,
                                    PracticeMode::articles, PracticeMode::chinese}) {
      QSet<QString> ids;
      for (const LessonPtr& lesson : _catalog->lessonsFor(mode)) {
        QVERIFY2(!ids.contains(lesson->id), qPrintable(lesson->id));
        ids.insert(lesson->id);
      }
    }
    // Poems are opened through the Chinese mode, so their lesson ids share its space.
    QSet<QString> chineseIDs;
    for (const LessonPtr& lesson : _catalog->lessonsFor(PracticeMode::chinese))
      chineseIDs.insert(lesson->id);
    QSet<QString> poemIDs;
    for (const PoemPtr& poem : _catalog->poems()) {
      QVERIFY2(!chineseIDs.contains(poem->lessonID), qPrintable(poem->lessonID));
      QVERIFY2(!poemIDs.contains(poem->id), qPrintable(poem->id));
      chineseIDs.insert(poem->lessonID);
      poemIDs.insert(poem->id);
      const LessonPtr lesson = _catalog->resolveLesson(PracticeMode::chinese, poem->lessonID, {});
      QVERIFY(lesson);
      QCOMPARE(lesson->title, poem->title);
    }
    QSet<QString> levelIDs;
    for (const GameLevelPtr& level : _catalog->levels()) {
      QVERIFY2(!levelIDs.contains(level->id), qPrintable(level->id));
      levelIDs.insert(level->id);
    }
  }

  void defaultEntriesExist() {
    const QList<LessonPtr> keyboard = _catalog->lessonsFor(PracticeMode::keyboard);
    QVERIFY(!keyboard.isEmpty());
    QCOMPARE(keyboard.first()->id, QStringLiteral("kb-home"));
    const GameTextbookPtr zh3a = _catalog->textbook(QStringLiteral("zh-3a"));
    QVERIFY(zh3a);
    QCOMPARE(zh3a->script, GameScript::chinese);
    QCOMPARE(zh3a->grade, 3);
    QCOMPARE(zh3a->term, 1);
    QCOMPARE(_catalog->defaultTextbookFor(GameScript::chinese), zh3a);
    QVERIFY(_catalog->defaultLevel());
    QCOMPARE(_catalog->gradesFor(GameScript::chinese), (QList<int>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(_catalog->gradesFor(GameScript::english), (QList<int>{3, 4, 5, 6, 0}));
    for (int grade = 1; grade <= 6; ++grade) {
      QList<int> terms;
      for (const GameTextbookPtr& book : _catalog->textbooksForGrade(GameScript::chinese, grade))
        terms << book->term;
      QCOMPARE(terms, (QList<int>{1, 2}));
    }
  }

  void everyTextbookHasPlayableLevels() {
    const QList<GameTextbookPtr> books =
        _catalog->chineseTextbooks() + _catalog->englishTextbooks();
    for (const GameTextbookPtr& book : books) {
      QVERIFY2(book->levels.size() >= 4, qPrintable(book->id));
      if (book->term == 1) QVERIFY2(book->title.endsWith(QStringLiteral("上册")), qPrintable(book->id));
      if (book->term == 2) QVERIFY2(book->title.endsWith(QStringLiteral("下册")), qPrintable(book->id));
      for (const GameLevelPtr& level : book->levels) {
        QCOMPARE(level->textbookID, book->id);
        QCOMPARE(level->script, book->script);
        QVERIFY2(level->words.size() >= 16, qPrintable(level->id));
        for (const GameWord& word : level->words) {
          QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]+$")).match(word.pinyin).hasMatch(),
                   qPrintable(level->id + ": " + word.text));
          QCOMPARE(word.isChinese, book->script == GameScript::chinese);
          if (word.isChinese)
            QCOMPARE(normalizePinyin(word.displayPinyin), word.pinyin);
          else
            QCOMPARE(word.text, word.pinyin);
        }
      }
    }
  }

  void pinyinTableCoversTheCharacters() {
    const QHash<QString, QString>& table = _catalog->pinyin();
    QVERIFY(table.size() >= 20000);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
      QVERIFY2(it.key().size() == 1 && isHan(it.key().at(0)), qPrintable(it.key()));
      QVERIFY2(!normalizePinyin(it.value()).isEmpty(), qPrintable(it.key()));
    }
    // Characters read alone take their most common reading.
    QCOMPARE(table.value(QStringLiteral("中")), QStringLiteral("zhōng"));
    QCOMPARE(table.value(QStringLiteral("绿")), QStringLiteral("lǜ"));
    QCOMPARE(table.value(QStringLiteral("了")), QStringLiteral("le"));
    QCOMPARE(table.value(QStringLiteral("一")), QStringLiteral("yī"));
  }

  void knownPoemReadings_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("reading");
    QTest::newRow("一行白鹭 háng") << "一行白鹭上青天" << "行" << "háng";
    QTest::newRow("少小离家 shào") << "少小离家老大回" << "少" << "shào";
    QTest::newRow("长河落日 cháng") << "长河落日圆" << "长" << "cháng";
    QTest::newRow("鬓毛衰 cuī") << "乡音无改鬓毛衰" << "衰" << "cuī";
    QTest::newRow("一日还 huán") << "千里江陵一日还" << "还" << "huán";
    QTest::newRow("人未还 huán") << "万里长征人未还" << "还" << "huán";
    QTest::newRow("飞将 jiàng") << "但使龙城飞将在" << "将" << "jiàng";
    QTest::newRow("着花 zhuó") << "寒梅着花未" << "着" << "zhuó";
    QTest::newRow("更尽 gèng") << "劝君更尽一杯酒" << "更" << "gèng";
    QTest::newRow("朝辞 zhāo") << "朝辞白帝彩云间" << "朝" << "zhāo";
    QTest::newRow("石径斜 xié") << "远上寒山石径斜" << "斜" << "xié";
    QTest::newRow("为异客 wéi") << "独在异乡为异客" << "为" << "wéi";
    QTest::newRow("将进酒 qiāng") << "将进酒，杯莫停" << "将" << "qiāng";
    QTest::newRow("数花朵 shǔ") << "行到中庭数花朵" << "数" << "shǔ";
  }

  void knownPoemReadings() {
    QFETCH(QString, line);
    QFETCH(QString, character);
    QFETCH(QString, reading);
    PoemPtr found;
    for (const PoemPtr& poem : _catalog->poems()) {
      if (poem->text.contains(line)) {
        found = poem;
        break;
      }
    }
    QVERIFY2(found, qPrintable("no poem holds " + line));
    // Units are one per character of the text, line breaks included.
    const qsizetype at = found->text.indexOf(line) + line.indexOf(character);
    QCOMPARE(found->units.at(at).c, character);
    QCOMPARE(found->units.at(at).py.value_or(QString()), reading);
  }
};

QTEST_GUILESS_MAIN(ContentTest)
#include "test_content.moc"
