#pragma once
// The short course of a 双拼 scheme ("双拼入门"): a dozen Chinese lessons, each adding a
// few keys to the ones learnt before — first the initials typed as their own letter
// with the single vowels, then the other such initials, then zh ch sh, then the keys of
// the remaining finals a few at a time (the most used first), and last the syllables
// without an initial. Every lesson is a drill of real common characters, the most
// frequent of the shipped lessons and poems, whose syllables take only the keys learnt
// so far, most of them using the lesson's new keys. The lessons hold full toneless
// pinyin like any Chinese lesson; the practice screen types a course lesson in the
// course's own scheme, whatever scheme the settings choose for other lessons. Ids are
// "sp-<scheme>-NN" ("sp-xiaohe-01"), so records and lesson progress treat them as any
// lesson. Plain immutable data, no widgets.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/lesson.h"

class Catalog;
class ShuangpinScheme;

// A character the course may drill, with the reading the shipped texts give it.
struct CourseCharacter {
  QString character;
  QString syllable;  // toneless, as typed in full pinyin ("lv")
  QString pinyin;    // with tone marks, as shown ("lǜ")
  int weight = 0;    // how much the texts use it
};

// The Chinese characters of the catalog's Chinese lessons and poems, most frequent
// first (a use in a lesson weighs more than one in a poem, the old poems' words being
// rarer today), each with its most frequent reading; ties in code point order.
QList<CourseCharacter> courseCharacters(const Catalog& catalog);

// What one lesson of a course teaches.
struct ShuangpinCourseStep {
  QStringList initials;      // initials new in this lesson ("b", "zh")
  QList<QChar> finalKeys;    // keys whose finals are new in this lesson
  bool zeroInitial = false;  // this lesson teaches the syllables without an initial
};

class ShuangpinCourse {
 public:
  ShuangpinCourse(const ShuangpinScheme& scheme, const QList<CourseCharacter>& characters);

  const ShuangpinScheme& scheme() const { return *_scheme; }
  const QList<LessonPtr>& lessons() const { return _lessons; }
  // What each lesson adds, in the lessons' order.
  const QList<ShuangpinCourseStep>& steps() const { return _steps; }

  // "sp-xiaohe-01" for the first lesson of 小鹤双拼.
  static QString lessonID(const QString& schemeId, int index);
  // The scheme a course lesson id belongs to; none for any other id.
  static std::optional<QString> schemeOf(const QString& lessonID);

 private:
  const ShuangpinScheme* _scheme;
  QList<LessonPtr> _lessons;
  QList<ShuangpinCourseStep> _steps;
};

// The course of a shipped scheme over the current catalog, built on first use; null for
// any other scheme name.
const ShuangpinCourse* shuangpinCourse(const QString& schemeId);
// A course lesson by its id; null for any other id.
LessonPtr shuangpinCourseLesson(const QString& lessonID);
// The course lesson after this one; null after the last one and for any other id.
LessonPtr shuangpinCourseLessonAfter(const QString& lessonID);
// The scheme a lesson is typed in: its course's for a course lesson, `chosen` otherwise.
QString shuangpinSchemeFor(const LessonData& lesson, const QString& chosen);
