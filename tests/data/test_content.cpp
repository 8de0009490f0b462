// The shipped content (assets/data), loaded through the catalog as the app loads it:
// every unit types what it should, ids are unique, the entries the app opens by id exist,
// every textbook has playable levels, the pinyin table is complete enough, and
// well-known poem lines carry the right readings of their polyphonic characters.
#include <QtTest>

#include <QSet>

#include "data/article_lesson.h"
#include "data/catalog.h"
#include "services/asset_paths.h"
#include "support/catalog_dump.h"
#include "support/test_support.h"

namespace {

// Takes a single UTF-16 unit and accepts both ends of each range, so 中 (U+4E2D) passes. A
// character beyond U+FFFF arrives as two surrogates, and neither of them counts as Han here.
bool isHan(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF);
}

// The bound of 128 is needed because isLetterOrNumber is also true for Han characters and
// full-width digits.
bool isAsciiLetterOrDigit(QChar c) {
  return c.unicode() < 128 && c.isLetterOrNumber();
}

// Every Chinese character shows pinyin and is typed as its toneless form; ASCII letters
// and digits are typed in lower case; everything else is passed over.
void verifyChineseUnits(const QString& owner, const QList<PracticeUnit>& units) {
  // A failed check returns from this helper only, so the caller's loop still goes on to its next
  // lesson or poem.
  for (const PracticeUnit& u : units) {
    if (u.nl()) {
      QVERIFY2(!u.req(), qPrintable(owner + ": a line break is typed"));
      continue;
    }
    QCOMPARE(u.c().size(), 1);
    const QChar c = u.c().at(0);
    if (isHan(c)) {
      // Tests for presence before reading the value, which also lets the next check dereference
      // py() freely.
      QVERIFY2(u.py() && !u.py()->isEmpty(), qPrintable(owner + ": no pinyin for " + u.c()));
      QVERIFY2(u.req() && *u.req() == normalizePinyin(*u.py()),
               qPrintable(owner + ": " + u.c() + " is typed as " +
                          (u.req() ? *u.req() : QStringLiteral("nothing"))));
      // The comparison above would also hold if the pinyin normalized to nothing, since two empty
      // strings are equal. This check rules that out.
      QVERIFY2(!u.req()->isEmpty(), qPrintable(owner + ": " + u.c() + " has an empty typed form"));
    } else if (isAsciiLetterOrDigit(c)) {
      // A missing typed form becomes an empty string, which cannot equal the one-character right
      // side, so it fails here without being dereferenced. A shown "A" must be typed as "a".
      QCOMPARE(u.req() ? *u.req() : QString(), u.c().toLower());
    } else {
      QVERIFY2(!u.req(), qPrintable(owner + ": punctuation " + u.c() + " must be passed over"));
    }
  }
}

}  // namespace

// Checks one catalog, loaded once from the source assets, in independent test functions that only
// read it. The slots ending in _data feed rows to the slot of the same name, which Qt Test runs
// once for each row.
class ContentTest : public QObject {
  Q_OBJECT

 private:
  CatalogPtr _catalog;

 private Q_SLOTS:
  void initTestCase() {
    // Must come before the load: from here on QStandardPaths gives test locations for writable
    // paths instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    _catalog = Catalog::load({testsupport::sourceAssetsPath()});
    // When this fails, Qt Test runs none of the test functions, which is why they use _catalog
    // without a null check.
    QVERIFY(_catalog);
  }

  // The program starts from the content image the build made beside its copy of these
  // files; it must hold exactly what they hold.
  void imageOfTheBuildHoldsTheFiles() {
    const CatalogPtr started = Catalog::load(AssetPaths::roots());
    // Without this check, a catalog that had been read from plain files would produce an equal
    // dump, and the comparison below would pass without the image having been used.
    QVERIFY(started->readFromImage());
    QCOMPARE(testsupport::dumpCatalog(*started), testsupport::dumpCatalog(*_catalog));
  }

  // The figures are lower bounds, so content can be added without touching them, while removing it
  // below a bound fails.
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
    // Poems carry their own units and are not among the Chinese lessons, so they need a separate
    // pass.
    for (const PoemPtr& poem : _catalog->poems()) verifyChineseUnits(poem->id, poem->units);
  }

  // Unlike ASCII letters in Chinese texts, which are typed in lower case, these keep their case: a
  // shown "A" must be typed as "A".
  void englishUnitsAreTypedAsShown() {
    for (const PracticeMode mode :
         {PracticeMode::keyboard, PracticeMode::words, PracticeMode::articles}) {
      for (const LessonPtr& lesson : _catalog->lessonsFor(mode)) {
        for (const PracticeUnit& u : lesson->units) {
          if (u.nl()) {
            QVERIFY2(!u.req(), qPrintable(lesson->id));
          } else {
            QVERIFY2(u.req() && *u.req() == u.c(), qPrintable(lesson->id + ": " + u.c()));
            // The accepted range runs from the space (0x20) to the tilde (0x7E), so a curly quote
            // or an accented letter fails. The size is tested first because at(0) needs a
            // character to read.
            QVERIFY2(
                u.c().size() == 1 && u.c().at(0).unicode() >= 0x20 && u.c().at(0).unicode() < 0x7F,
                qPrintable(lesson->id + ": not on a standard keyboard: " + u.c()));
          }
        }
      }
    }
  }

  void linesFitThePracticeView() {
    for (const LessonPtr& lesson : _catalog->lessons()) {
      // Widths count UTF-16 units, not pixels: a Chinese line of 22 passes and one of 23 fails,
      // with the same step at 60 and 61 for the other modes.
      const int width = lesson->mode == PracticeMode::chinese ? 22 : 60;
      for (const LessonLine& line : lesson->lines())
        QVERIFY2(line.text().size() <= width, qPrintable(lesson->id + ": " + line.text()));
    }
    for (const PoemPtr& poem : _catalog->poems()) {
      for (const QString& line : poem->lines) QVERIFY2(line.size() <= 22, qPrintable(poem->id));
      // The lines must rebuild the text exactly, with one line feed between neighbours and none
      // added after the last.
      QCOMPARE(poem->lines.join(QLatin1Char('\n')), poem->text);
    }
  }

  void idsAreUniqueAndResolve() {
    for (const PracticeMode mode : {PracticeMode::keyboard, PracticeMode::words,
                                    PracticeMode::articles, PracticeMode::chinese}) {
      // A fresh set for each mode lets two modes use the same id, which is enough because a lesson
      // is resolved by mode and id together.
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
      // Added only after the check above, so the growing set catches two poems that share a lesson
      // id as well as a poem that clashes with a lesson.
      chineseIDs.insert(poem->lessonID);
      poemIDs.insert(poem->id);
      const LessonPtr lesson = _catalog->resolveLesson(PracticeMode::chinese, poem->lessonID, {});
      QVERIFY(lesson);
      // A non-null lesson could still belong to another poem, so the title is compared too.
      QCOMPARE(lesson->title, poem->title);
    }
    // One set spans the levels of the whole catalog, so two textbooks may not reuse a level id.
    QSet<QString> levelIDs;
    for (const GameLevelPtr& level : _catalog->levels()) {
      QVERIFY2(!levelIDs.contains(level->id), qPrintable(level->id));
      levelIDs.insert(level->id);
    }
  }

  void defaultEntriesExist() {
    const QList<LessonPtr> keyboard = _catalog->lessonsFor(PracticeMode::keyboard);
    QVERIFY(!keyboard.isEmpty());
    // This pins the order as well as the existence: the lesson must come first in its mode.
    QCOMPARE(keyboard.first()->id, QStringLiteral("kb-home"));
    const GameTextbookPtr zh3a = _catalog->textbook(QStringLiteral("zh-3a"));
    QVERIFY(zh3a);
    QCOMPARE(zh3a->script, GameScript::chinese);
    QCOMPARE(zh3a->grade, 3);
    QCOMPARE(zh3a->term, 1);
    QCOMPARE(_catalog->defaultTextbookFor(GameScript::chinese), zh3a);
    QVERIFY(_catalog->defaultLevel());
    QCOMPARE(_catalog->gradesFor(GameScript::chinese), (QList<int>{1, 2, 3, 4, 5, 6}));
    // List comparison is sensitive to order, so grade 0 has to come last, after 3 to 6.
    QCOMPARE(_catalog->gradesFor(GameScript::english), (QList<int>{3, 4, 5, 6, 0}));
    // Each Chinese grade must have exactly two books, term 1 before term 2. A missing, repeated or
    // swapped term gives a different list.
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
      // The title ending is tied to the term only for terms 1 and 2; a book with another term may
      // have any title.
      if (book->term == 1) QVERIFY2(book->title.endsWith(QStringLiteral("上册")), qPrintable(book->id));
      if (book->term == 2) QVERIFY2(book->title.endsWith(QStringLiteral("下册")), qPrintable(book->id));
      for (const GameLevelPtr& level : book->levels) {
        QCOMPARE(level->textbookID, book->id);
        QCOMPARE(level->script, book->script);
        QVERIFY2(level->words.size() >= 16, qPrintable(level->id));
        for (const GameWord& word : level->words) {
          // The field called pinyin holds the letters to type for both scripts. At least one
          // letter is required, and tone marks, capitals, spaces and apostrophes are refused.
          QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]+$")).match(word.pinyin).hasMatch(),
                   qPrintable(level->id + ": " + word.text));
          QCOMPARE(word.isChinese, book->script == GameScript::chinese);
          // A Chinese word's typed letters must follow from the pinyin shown. An English word's
          // must be its text in lower case, so "Apple" needs "apple", and with the pattern above a
          // phrase with a space cannot pass.
          if (word.isChinese)
            QCOMPARE(normalizePinyin(word.displayPinyin), word.pinyin);
          else
            QCOMPARE(word.text.toLower(), word.pinyin);
        }
      }
    }
  }

  void pinyinTableCoversTheCharacters() {
    const QList<char32_t> characters = _catalog->pinyinCharacters();
    QVERIFY(characters.size() >= 20000);
    // The table leaves out keys that are not one character: every key of the file
    // must have made it in.
    QFile file(testsupport::sourceAssetsPath() + QStringLiteral("/data/pinyin.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is parsed here independently of the catalog, so a key dropped during loading shows
    // up as a difference in the counts.
    QCOMPARE(characters.size(),
             static_cast<qsizetype>(Json::parse(bytes.cbegin(), bytes.cend()).size()));
    for (const char32_t character : characters) {
      const QString key = QString::fromUcs4(&character, 1);
      // A code point above U+FFFF would turn into two QChars, so the size check keeps the table to
      // characters that fit in one.
      QVERIFY2(key.size() == 1 && isHan(key.at(0)), qPrintable(key));
      // A missing reading is turned into an empty string, so it fails the same way as a reading
      // that normalizes to nothing.
      QVERIFY2(!normalizePinyin(_catalog->pinyinOf(character).value_or(QString())).isEmpty(),
               qPrintable(key));
    }
    // Characters read alone take their most common reading.
    QCOMPARE(_catalog->pinyinOf(U'中'), std::optional<QString>(QStringLiteral("zhōng")));
    QCOMPARE(_catalog->pinyinOf(U'绿'), std::optional<QString>(QStringLiteral("lǜ")));
    QCOMPARE(_catalog->pinyinOf(U'了'), std::optional<QString>(QStringLiteral("le")));
    QCOMPARE(_catalog->pinyinOf(U'一'), std::optional<QString>(QStringLiteral("yī")));
  }

  // A new row needs a line found in some poem, punctuation included, and a character that occurs
  // in that line. If the character occurs twice, as 卷 does in 卷卷有爷名, only its first place is
  // checked.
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
    // The expected reading is the modern standard xié, not the older xiá often used for the rhyme.
    QTest::newRow("石径斜 xié") << "远上寒山石径斜" << "斜" << "xié";
    QTest::newRow("为异客 wéi") << "独在异乡为异客" << "为" << "wéi";
    QTest::newRow("将进酒 qiāng") << "将进酒，杯莫停" << "将" << "qiāng";
    QTest::newRow("数花朵 shǔ") << "行到中庭数花朵" << "数" << "shǔ";
    QTest::newRow("辗转 zhǎn") << "辗转反侧" << "辗" << "zhǎn";
    QTest::newRow("亡赖 wú") << "最喜小儿亡赖" << "亡" << "wú";
    QTest::newRow("罗裳 cháng") << "轻解罗裳" << "裳" << "cháng";
    QTest::newRow("返景 yǐng") << "返景入深林" << "景" << "yǐng";
    QTest::newRow("没马蹄 mò") << "浅草才能没马蹄" << "没" << "mò";
    QTest::newRow("鳜鱼 guì") << "桃花流水鳜鱼肥" << "鳜" << "guì";
    QTest::newRow("沉舟 chén") << "沉舟侧畔千帆过" << "沉" << "chén";
    QTest::newRow("长精神 zhǎng") << "暂凭杯酒长精神" << "长" << "zhǎng";
    QTest::newRow("照我还 huán") << "明月何时照我还" << "还" << "huán";
    QTest::newRow("轻骑 qí") << "欲将轻骑逐" << "骑" << "qí";
    QTest::newRow("发几枝 jǐ") << "春来发几枝" << "几" << "jǐ";
    QTest::newRow("为探看 kān") << "青鸟殷勤为探看" << "看" << "kān";
    QTest::newRow("时难 nán") << "相见时难别亦难" << "难" << "nán";
    QTest::newRow("春朝 zhāo") << "我言秋日胜春朝" << "朝" << "zhāo";
    QTest::newRow("风簸 bǒ") << "浪淘风簸自天涯" << "簸" << "bǒ";
    QTest::newRow("皇都 dū") << "绝胜烟柳满皇都" << "都" << "dū";
    QTest::newRow("为霜 wéi") << "白露为霜" << "为" << "wéi";
    QTest::newRow("水中坻 chí") << "宛在水中坻" << "坻" << "chí";
    QTest::newRow("箪食 sì") << "妇姑荷箪食" << "食" << "sì";
    QTest::newRow("忽见 xiàn") << "路转溪桥忽见" << "见" << "xiàn";
    QTest::newRow("塞下 sài") << "塞下秋来风景异" << "塞" << "sài";
    QTest::newRow("长扫 cháng") << "茅檐长扫净无苔" << "长" << "cháng";
    QTest::newRow("当银钲 dàng") << "彩丝穿取当银钲" << "当" << "dàng";
    QTest::newRow("玄都观 guàn") << "玄都观里桃千树" << "观" << "guàn";
    QTest::newRow("雨雪 yù") << "雨雪霏霏" << "雨" << "yù";
    QTest::newRow("草长 zhǎng") << "草长莺飞二月天" << "长" << "zhǎng";
    QTest::newRow("见牛羊 xiàn") << "风吹草低见牛羊" << "见" << "xiàn";
    QTest::newRow("卷卷 juàn") << "卷卷有爷名" << "卷" << "juàn";
    QTest::newRow("去女 rǔ") << "逝将去女" << "女" << "rǔ";
    // Here 莫 is the early form of 暮, hence mù and not the usual mò.
    QTest::newRow("岁亦莫止 mù") << "岁亦莫止" << "莫" << "mù";
  }

  void knownPoemReadings() {
    QFETCH(QString, line);
    QFETCH(QString, character);
    QFETCH(QString, reading);
    PoemPtr found;
    for (const PoemPtr& poem : _catalog->poems()) {
      // The first poem in catalog order that holds the line is used; later ones with the same line
      // are not looked at.
      if (poem->text.contains(line)) {
        found = poem;
        break;
      }
    }
    QVERIFY2(found, qPrintable("no poem holds " + line));
    // Units are one per character of the text, line breaks included.
    const qsizetype at = found->text.indexOf(line) + line.indexOf(character);
    // The text index serves directly as the unit index. If 远上寒山石径斜 began at index 12, then 斜, at
    // offset 6 in the line, would be unit 18.
    const PracticeUnit& unit = found->units.at(at);
    // Confirms that text and units are in step before the reading is judged, so a shifted index is
    // not mistaken for a wrong reading.
    QCOMPARE(unit.c(), character);
    QCOMPARE(unit.py() ? *unit.py() : QString(), reading);
  }

  // Texts, titles and poets as schoolbooks give them, where the anthologies the library
  // is built from differ.
  void schoolbookTextsAndAttributions_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("dynasty");
    QTest::addColumn<QString>("line");
    QTest::newRow("沉舟 not 沈舟") << "酬乐天扬州初逢席上见赠" << "刘禹锡" << "唐" << "沉舟侧畔千帆过";
    QTest::newRow("人事音书") << "阁夜" << "杜甫" << "唐" << "人事音书漫寂寥";
    QTest::newRow("吴音") << "清平乐·村居" << "辛弃疾" << "宋" << "醉里吴音相媚好";
    QTest::newRow("落谁家") << "十五夜望月" << "王建" << "唐" << "不知秋思落谁家";
    QTest::newRow("玉台观 by 杜甫") << "玉台观" << "杜甫" << "唐" << "浩劫因王造";
    QTest::newRow("山亭夏日") << "山亭夏日" << "高骈" << "唐" << "绿树阴浓夏日长";
    QTest::newRow("送元二使安西") << "送元二使安西" << "王维" << "唐" << "渭城朝雨浥轻尘";
    QTest::newRow("游园不值") << "游园不值" << "叶绍翁" << "宋" << "小扣柴扉久不开";
    QTest::newRow("书湖阴先生壁") << "书湖阴先生壁" << "王安石" << "宋" << "茅檐长扫净无苔";
    QTest::newRow("中秋月 by 苏轼") << "中秋月" << "苏轼" << "宋" << "暮云收尽溢清寒";
    QTest::newRow("蚕妇吟 Song") << "蚕妇吟" << "谢枋得" << "宋" << "子规啼彻四更时";
  }

  void schoolbookTextsAndAttributions() {
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, dynasty);
    QFETCH(QString, line);
    PoemPtr found;
    for (const PoemPtr& poem : _catalog->poems()) {
      // Title and author are both needed because different poets wrote poems under the same title.
      // The loop runs to the end, so the last match is the one checked.
      if (poem->title == title && poem->author == author) found = poem;
    }
    QVERIFY2(found, qPrintable("no poem " + title + " by " + author));
    QCOMPARE(found->dynasty, dynasty);
    QVERIFY2(found->text.contains(line), qPrintable(found->text));
  }

  // A poet belongs to one dynasty, and characters that simplified schoolbook texts write
  // otherwise do not appear in the poems.
  void poetsHaveOneDynastyAndTextsAreSimplified() {
    // 沈舟 and 彷佛 are listed as pairs because their single characters are also proper in simplified
    // text, 沈 as a surname for one.
    const QStringList variants{QStringLiteral("沈舟"), QStringLiteral("邨"), QStringLiteral("篴"),
                               QStringLiteral("媿"), QStringLiteral("彷佛")};
    QHash<QString, QString> dynastyOf;
    for (const PoemPtr& poem : _catalog->poems()) {
      // Both names mean that the poet is unknown, so poems from several dynasties can stand under
      // them.
      if (poem->author == QStringLiteral("佚名") || poem->author == QStringLiteral("无名氏")) continue;
      const auto it = dynastyOf.constFind(poem->author);
      // The first poem of a poet records the dynasty, and each later one is compared with it.
      if (it != dynastyOf.cend())
        QVERIFY2(*it == poem->dynasty, qPrintable(poem->author + " in " + *it + " and " + poem->dynasty));
      dynastyOf.insert(poem->author, poem->dynasty);
      for (const QString& variant : variants)
        QVERIFY2(!poem->text.contains(variant), qPrintable(poem->id + ": " + variant));
    }
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ContentTest)
#include "test_content.moc"
