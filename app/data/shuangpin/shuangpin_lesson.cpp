/*
 * Swaps the pinyin a Chinese lesson asks for with two-key codes, working on a copy of the units
 * because the lesson passed in is shared and const.
 */
#include "data/shuangpin/shuangpin_lesson.h"

#include "data/article_lesson.h"
#include "data/shuangpin/shuangpin_scheme.h"
#include "models/article.h"

LessonPtr shuangpinLesson(const LessonPtr& lesson, const ShuangpinScheme& scheme) {
  if (!lesson || lesson->mode != PracticeMode::chinese) {
    return lesson;
  }
  QList<PracticeUnit> units = lesson->units;
  for (PracticeUnit& unit : units) {
    const QString& c = unit.c();
    if (unit.req() == nullptr || c.size() != 1 || !isChineseCharacter(c.front().unicode())) {
      continue;
    }
    // A syllable the scheme cannot code keeps its full pinyin, so one lesson may mix both.
    if (const std::optional<QString> code = scheme.code(*unit.req())) {
      unit.setReq(*code);
    }
  }
  return std::make_shared<const LessonData>(lesson->id, lesson->mode, lesson->title,
                                            lesson->subtitle, lesson->difficulty, lesson->text,
                                            std::move(units));
}

QString fullPinyinOf(const PracticeUnit& unit) {
  return unit.py() != nullptr ? normalizePinyin(*unit.py()) : QString();
}
