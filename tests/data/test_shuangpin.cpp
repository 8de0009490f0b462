// The 双拼 schemes against every reading of the shipped pinyin table: each syllable has
// exactly one two-key code, no two syllables share one, zero-initial syllables follow
// each scheme's own rule; and a lesson turned into a scheme types its characters as
// those codes while everything else stays the lesson it was.
#include <QtTest>

#include <QHash>
#include <QSet>

#include "data/article_lesson.h"
#include "data/catalog.h"
#include "data/shuangpin/shuangpin_lesson.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "support/test_support.h"

// Checks the schemes from two sides: a sweep over all readings of the catalog's pinyin table, and
// fixed tables of expected codes and labels. initTestCase runs first and fills the catalog and
// syllable set that the sweep and the lesson test read; if it fails, Qt Test runs none of the
// others. The remaining tests ask the schemes directly. Each slot ending in _data supplies the
// rows for the slot it is named after, which fetches its columns by name.
class ShuangpinTest : public QObject {
  Q_OBJECT

 private:
  CatalogPtr _catalog;
  // Normalized readings, the form code() takes. Being a set, it holds a reading shared by several
  // characters once, so the sweep never sees a syllable clash with itself.
  QSet<QString> _syllables;

 private Q_SLOTS:
  void initTestCase() {
    // Set before the catalog loads, so that standard paths looked up from here on lead to Qt's
    // test locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    _catalog = Catalog::load({testsupport::sourceAssetsPath()});
    QVERIFY(_catalog);
    for (const char32_t character : _catalog->pinyinCharacters()) {
      _syllables.insert(normalizePinyin(*_catalog->pinyinOf(character)));
    }
    // Without this floor a nearly empty table would let the sweep over the syllables pass while
    // checking next to nothing.
    QVERIFY(_syllables.size() > 400);
  }

  void shipsTheThreeSchemes() {
    QStringList titles;
    for (const ShuangpinScheme& scheme : shuangpinSchemes()) titles.append(scheme.title());
    // The comparison is ordered, so reordering the schemes fails too. The extra parentheses keep
    // the macro from splitting the list at its commas.
    QCOMPARE(titles, (QStringList{"小鹤双拼", "微软双拼", "自然码"}));
    QVERIFY(shuangpinScheme(QStringLiteral("quanpin")) == nullptr);
  }

  void everySyllableHasOneCodeOfItsOwn_data() {
    QTest::addColumn<QString>("scheme");
    for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
      QTest::newRow(qPrintable(scheme.id())) << scheme.id();
    }
  }
  void everySyllableHasOneCodeOfItsOwn() {
    QFETCH(QString, scheme);
    const ShuangpinScheme& s = *shuangpinScheme(scheme);
    // Maps each code to the syllable that took it, so that a clash can name both.
    QHash<QString, QString> owner;
    for (const QString& syllable : std::as_const(_syllables)) {
      const std::optional<QString> code = s.code(syllable);
      // A failed check returns from the test, so the code is dereferenced below only when there is
      // one.
      QVERIFY2(code, qPrintable(syllable + " has no code"));
      QCOMPARE(code->size(), 2);
      for (const QChar key : *code) {
        QVERIFY2((key >= u'a' && key <= u'z') || key == u';', qPrintable(syllable + " → " + *code));
      }
      // Has to come before the insert, which would replace the earlier owner and hide the clash.
      QVERIFY2(!owner.contains(*code),
               qPrintable(syllable + " and " + owner.value(*code) + " share " + *code));
      owner.insert(*code, syllable);
    }
  }

  void typesSyllablesAsTheChartsSay_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("syllable");
    QTest::addColumn<QString>("code");
    const auto row = [](const char* scheme, const char* syllable, const char* code) {
      QTest::addRow("%s %s", scheme, syllable) << scheme << syllable << code;
    };
    // Initials zh ch sh, the ü finals after l and n, and the u written for ü after j q x y.
    row("xiaohe", "zhuang", "vl");
    // The same key in two roles: the first i stands for ch, the second for the final i.
    row("xiaohe", "chi", "ii");
    row("xiaohe", "shui", "uv");
    row("xiaohe", "lv", "lv");
    row("xiaohe", "lve", "lt");
    row("xiaohe", "jue", "jt");
    row("xiaohe", "xiong", "xs");
    row("xiaohe", "yuan", "yr");
    row("xiaohe", "ying", "yk");
    row("weiruan", "zhuang", "vd");
    row("weiruan", "ming", "m;");
    row("weiruan", "lv", "ly");
    // 微软 keeps ue and üe on different keys, so jue ends in t but lve in v; 小鹤 ends both in t. With
    // v taken by üe, lv ends in y here.
    row("weiruan", "lve", "lv");
    row("weiruan", "jue", "jt");
    row("weiruan", "kuai", "ky");
    row("ziranma", "zhuang", "vd");
    row("ziranma", "ming", "my");
    row("ziranma", "lv", "lv");
    row("ziranma", "nve", "nt");
    row("ziranma", "shun", "up");
    // Without an initial: 小鹤 and 自然码 double one letter, keep two, key the third;
    // 微软 types o and the final's key.
    row("xiaohe", "a", "aa");
    row("xiaohe", "o", "oo");
    row("xiaohe", "ai", "ai");
    row("xiaohe", "er", "er");
    row("xiaohe", "ang", "ah");
    row("xiaohe", "eng", "eg");
    row("ziranma", "e", "ee");
    row("ziranma", "ou", "ou");
    row("ziranma", "ang", "ah");
    row("weiruan", "a", "oa");
    row("weiruan", "o", "oo");
    row("weiruan", "ai", "ol");
    row("weiruan", "er", "or");
    row("weiruan", "ang", "oh");
    row("weiruan", "ou", "ob");
    // The interjections 呣 and 嗯: their consonant and the ia/ua key.
    row("xiaohe", "m", "mx");
    row("xiaohe", "ng", "nx");
    row("weiruan", "ng", "nw");
  }
  void typesSyllablesAsTheChartsSay() {
    QFETCH(QString, scheme);
    QFETCH(QString, syllable);
    QFETCH(QString, code);
    // A missing code turns into "none", which no two-key code can equal, so the failure shows both
    // values instead of reading an empty optional.
    QCOMPARE(shuangpinScheme(scheme)->code(syllable).value_or(QStringLiteral("none")), code);
  }

  void refusesWhatIsNoSyllable_data() {
    QTest::addColumn<QString>("syllable");
    QTest::newRow("empty") << "";
    QTest::newRow("consonants") << "zhx";
    // The g alone is a valid initial, so the refusal has to come from what follows it.
    QTest::newRow("unknown final") << "gvang";
    QTest::newRow("digit") << "7";
  }
  void refusesWhatIsNoSyllable() {
    QFETCH(QString, syllable);
    for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
      QVERIFY2(!scheme.code(syllable), qPrintable(scheme.id()));
    }
  }

  void labelsKeysWithInitialsAndFinals() {
    const ShuangpinScheme& xiaohe = *shuangpinScheme(QStringLiteral("xiaohe"));
    // One key can carry an initial and several finals: v is zh in zhuang (vl), ui in shui (uv) and
    // ü in lv (lv). Initials come before finals, and ü is labelled as such although syllables
    // spell it v.
    QCOMPARE(xiaohe.labelsOf(u'v'), (QStringList{"zh", "ui", "ü"}));
    // The initial l is typed as its own letter and gets no label; only the finals on the key are
    // listed.
    QCOMPARE(xiaohe.labelsOf(u'l'), (QStringList{"iang", "uang"}));
    QCOMPARE(xiaohe.labelsOf(u'a'), (QStringList{"a"}));
    const ShuangpinScheme& weiruan = *shuangpinScheme(QStringLiteral("weiruan"));
    QCOMPARE(weiruan.labelsOf(u';'), (QStringList{"ing"}));
    QVERIFY(weiruan.finalKeys().contains(u';'));
    QVERIFY(!xiaohe.finalKeys().contains(u';'));
  }

  void lessonTypesItsCharactersAsCodes() {
    const LessonPtr lesson = _catalog->lessonsFor(PracticeMode::chinese).constFirst();
    const ShuangpinScheme& xiaohe = *shuangpinScheme(QStringLiteral("xiaohe"));
    const LessonPtr typed = shuangpinLesson(lesson, xiaohe);
    QCOMPARE(typed->id, lesson->id);
    QCOMPARE(typed->title, lesson->title);
    QCOMPARE(typed->characterCount(), lesson->characterCount());
    QCOMPARE(typed->units.size(), lesson->units.size());
    // Conversion keeps the units in place and in number, so the same index pairs a unit with its
    // original.
    for (qsizetype i = 0; i < lesson->units.size(); ++i) {
      const PracticeUnit& before = lesson->units[i];
      const PracticeUnit& after = typed->units[i];
      QCOMPARE(after.c(), before.c());
      QCOMPARE(after.py() != nullptr, before.py() != nullptr);
      // Only a unit with both letters to type and a pinyin is turned into a code; for the rest it
      // is enough that neither gains or loses its letters.
      if (before.req() && before.py()) {
        QCOMPARE(*after.req(), *xiaohe.code(*before.req()));
        // The code replaces the letters to type, but the full spelling must still be recoverable
        // from the converted unit.
        QCOMPARE(fullPinyinOf(after), *before.req());
      } else {
        QCOMPARE(after.req() != nullptr, before.req() != nullptr);
      }
    }
    // Other modes are left alone.
    const LessonPtr words = _catalog->lessonsFor(PracticeMode::words).constFirst();
    // Compares addresses: a lesson of another mode comes back as the very same object, not as an
    // equal copy.
    QCOMPARE(shuangpinLesson(words, xiaohe).get(), words.get());
  }
};

QTEST_GUILESS_MAIN(ShuangpinTest)
#include "test_shuangpin.moc"
