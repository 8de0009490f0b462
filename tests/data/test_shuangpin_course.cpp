// The 双拼 courses over the shipped catalog: every lesson of every scheme types only keys
// taught up to it, in the role they were taught for (a final's key is not an initial);
// each lesson drills what it brings; the course as a whole types every key the scheme
// uses on the pinyin table's syllables; lessons are found by their ids.
#include <QtTest>

#include <QSet>

#include "data/article_lesson.h"
#include "data/catalog.h"
#include "data/shuangpin/shuangpin_course.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "support/test_support.h"

// Follows each course the way a learner would, collecting the keys taught step by step and holding
// every lesson's units against them. A second pass compares the keys typed over the whole course
// with those the pinyin table needs, and a third test looks lessons up by id. The tests share the
// catalog loaded in initTestCase, while courses are fetched by scheme id. Lessons and steps are
// parallel lists, and the main test relies on that when it reads both at one index.
class ShuangpinCourseTest : public QObject {
  Q_OBJECT

 private:
  CatalogPtr _catalog;

  // Gives the per-scheme tests their rows, one for each scheme. It stays out of the slots because
  // Qt Test would run it as a test of its own there.
  static void addSchemes() {
    QTest::addColumn<QString>("scheme");
    for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
      QTest::newRow(qPrintable(scheme.id())) << scheme.id();
    }
  }

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    _catalog = Catalog::load({testsupport::sourceAssetsPath()});
    QVERIFY(_catalog);
  }

  void charactersAreTheTextsMostFrequentFirst() {
    const QList<CourseCharacter> characters = courseCharacters(*_catalog);
    QVERIFY(characters.size() > 500);
    // 的 leads the basic lessons; 了 is read le there, not liǎo.
    QCOMPARE(characters.first().character, QStringLiteral("的"));
    const auto le = std::find_if(characters.cbegin(), characters.cend(),
                                 [](const CourseCharacter& c) { return c.character == u"了"; });
    QVERIFY(le != characters.cend());
    QCOMPARE(le->syllable, QStringLiteral("le"));
    for (qsizetype i = 1; i < characters.size(); ++i) {
      // Equal weights may stand next to each other; only a rise is an error.
      QVERIFY(characters[i - 1].weight >= characters[i].weight);
      QCOMPARE(normalizePinyin(characters[i].pinyin), characters[i].syllable);
    }
  }

  void everyLessonTypesOnlyKeysTaughtSoFar_data() { addSchemes(); }
  void everyLessonTypesOnlyKeysTaughtSoFar() {
    QFETCH(QString, scheme);
    const ShuangpinCourse& course = *shuangpinCourse(scheme);
    const ShuangpinScheme& s = course.scheme();
    // One step per lesson; the loop below reads both lists with the same index.
    QCOMPARE(course.lessons().size(), course.steps().size());
    QVERIFY(course.lessons().size() >= 8);
    // These three live outside the loop, so what one lesson teaches stays allowed in all later
    // ones. Initials and finals are kept apart because a key can be known in one role only: in 小鹤,
    // v learned as zh does not yet allow v as ui.
    QSet<QChar> initialKeys;
    QSet<QChar> finalKeys;
    bool zeroInitials = false;
    for (int i = 0; i < course.lessons().size(); ++i) {
      const LessonData& lesson = *course.lessons()[i];
      const ShuangpinCourseStep& step = course.steps()[i];
      const QString where = lesson.id + QStringLiteral(" ");
      QVERIFY2(step.finalKeys.size() <= 5, qPrintable(where + "teaches too many finals"));
      for (const QString& initial : step.initials) {
        // An initial has no code alone, so a u completes it to a syllable and only the first key
        // is kept: zh becomes zhu, whose first key in 小鹤 is v.
        initialKeys.insert(s.code(initial + QStringLiteral("u"))->front());
      }
      for (const QChar key : step.finalKeys) finalKeys.insert(key);
      zeroInitials = zeroInitials || step.zeroInitial;

      QCOMPARE(lesson.mode, PracticeMode::chinese);
      QCOMPARE(lesson.characterCount(), 32);
      QSet<QString> drilled;  // what of the lesson's new things its drill types
      for (const PracticeUnit& unit : lesson.units) {
        // Line breaks have nothing to type; every other unit must have both its letters and its
        // pinyin.
        if (unit.nl())
          continue;
        QVERIFY(unit.req() != nullptr && unit.py() != nullptr);
        QCOMPARE(normalizePinyin(*unit.py()), *unit.req());
        // Course units hold the full syllable, not the code, so the keys are worked out here for
        // the scheme under test.
        const std::optional<QString> code = s.code(*unit.req());
        QVERIFY2(code, qPrintable(where + *unit.req()));
        const QString note =
            where + unit.c() + QStringLiteral(" ") + *unit.req() + QStringLiteral(" → ") + *code;
        // The split succeeds for a syllable with an initial and gives nothing for one without,
        // which is judged by the other branch.
        if (const auto parts = ShuangpinScheme::split(*unit.req())) {
          QVERIFY2(initialKeys.contains(code->at(0)), qPrintable(note + ": initial not taught"));
          QVERIFY2(finalKeys.contains(code->at(1)), qPrintable(note + ": final not taught"));
          drilled.insert(parts->first);
          drilled.insert(QString(code->at(1)));
        } else {
          QVERIFY2(zeroInitials, qPrintable(note + ": zero initial not taught"));
          // Without an initial the two keys have no separate roles, so each may have been taught
          // in either. 小鹤 types ang as ah, which needs a and h from the two sets together.
          const QSet<QChar> taught = initialKeys + finalKeys;
          QVERIFY2(taught.contains(code->at(0)) && taught.contains(code->at(1)),
                   qPrintable(note + ": key not taught"));
          drilled.insert(QStringLiteral("zero"));
        }
      }
      for (const QString& initial : step.initials) {
        QVERIFY2(drilled.contains(initial), qPrintable(where + "never types " + initial));
      }
      // Finals are counted by key, not by spelling: where a key carries two, as v does ui and ü in
      // 小鹤, typing one of them is enough.
      for (const QChar key : step.finalKeys) {
        QVERIFY2(drilled.contains(QString(key)),
                 qPrintable(where + "never types final key " + key));
      }
      if (step.zeroInitial)
        QVERIFY2(drilled.contains("zero"), qPrintable(where));
    }
  }

  void courseCoversEveryKeyTheSchemeUses_data() { addSchemes(); }
  void courseCoversEveryKeyTheSchemeUses() {
    QFETCH(QString, scheme);
    const ShuangpinCourse& course = *shuangpinCourse(scheme);
    QSet<QChar> used;
    for (const char32_t character : _catalog->pinyinCharacters()) {
      const QString syllable = normalizePinyin(*_catalog->pinyinOf(character));
      if (syllable == u"m" || syllable == u"ng")
        continue;  // interjections, not taught
      // A reading without a code makes value() throw, so it cannot slip by uncounted.
      const QString code = course.scheme().code(syllable).value();
      for (const QChar key : code) used.insert(key);
    }
    QSet<QChar> typed;
    for (const LessonPtr& lesson : course.lessons()) {
      for (const PracticeUnit& unit : lesson->units) {
        if (unit.req() != nullptr) {
          const QString code = course.scheme().code(*unit.req()).value();
          for (const QChar key : code) typed.insert(key);
        }
      }
    }
    // Equality checks both directions: a needed key that no lesson types fails, and so does a
    // typed key that the table never needs.
    QCOMPARE(typed, used);
    QSet<QChar> taught;
    for (const ShuangpinCourseStep& step : course.steps()) {
      for (const QChar key : step.finalKeys) taught.insert(key);
    }
    const QList<QChar> finalKeys = course.scheme().finalKeys();
    // The steps' final keys together must be exactly the scheme's; as sets, the order of teaching
    // does not matter.
    QCOMPARE(taught, QSet<QChar>(finalKeys.cbegin(), finalKeys.cend()));
  }

  void lessonsAreFoundByTheirIds() {
    const ShuangpinCourse& course = *shuangpinCourse(QStringLiteral("weiruan"));
    QCOMPARE(course.lessons().first()->id, QStringLiteral("sp-weiruan-01"));
    QVERIFY(course.lessons().first()->title.startsWith(QStringLiteral("微软双拼 第 1 课")));
    QSet<QString> ids;
    for (const ShuangpinScheme& scheme : shuangpinSchemes()) {
      for (const LessonPtr& lesson : shuangpinCourse(scheme.id())->lessons()) {
        // Compares pointers, so the lookup must return the course's own lesson object.
        QCOMPARE(shuangpinCourseLesson(lesson->id), lesson);
        QCOMPARE(ShuangpinCourse::schemeOf(lesson->id), scheme.id());
        ids.insert(lesson->id);
      }
    }
    QCOMPARE(shuangpinCourseLessonAfter(QStringLiteral("sp-weiruan-01")), course.lessons().at(1));
    // The last lesson has no successor; the search does not wrap round or move on to another
    // scheme's course.
    QVERIFY(!shuangpinCourseLessonAfter(course.lessons().last()->id));
    // In turn: a known scheme with a number beyond its lessons, a scheme that does not exist, an
    // id of another form, and an empty one.
    for (const char* other : {"sp-weiruan-99", "sp-shuangpin-01", "zh-greetings", ""}) {
      QVERIFY2(!shuangpinCourseLesson(QString::fromUtf8(other)), other);
    }
    // A course lesson insists on its own scheme whatever is passed in; any other lesson gets the
    // second argument back, even though quanpin names no scheme.
    QCOMPARE(shuangpinSchemeFor(*course.lessons().first(), QStringLiteral("quanpin")),
             QStringLiteral("weiruan"));
    QCOMPARE(shuangpinSchemeFor(*_catalog->lessonsFor(PracticeMode::chinese).first(),
                                QStringLiteral("quanpin")),
             QStringLiteral("quanpin"));
  }
};

QTEST_GUILESS_MAIN(ShuangpinCourseTest)
#include "test_shuangpin_course.moc"
