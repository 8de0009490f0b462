#pragma once
// A Chinese lesson as it is typed in a 双拼 scheme: the same lesson (id, title, text, the
// pinyin shown above each character), except that every Chinese character whose toneless
// pinyin is a syllable of the scheme asks for its two keys instead of its full pinyin.
// Letters, digits and everything passed over stay as they are, so records, progress and
// the next lesson come out exactly as for full pinyin.

#include <QString>

#include "models/lesson.h"

class ShuangpinScheme;

// `lesson` when it is not a Chinese lesson; otherwise a new lesson with the two-key units.
LessonPtr shuangpinLesson(const LessonPtr& lesson, const ShuangpinScheme& scheme);

// The full pinyin of the unit a 双拼 code stands for ("zhong" for vs), from its shown
// pinyin; empty when the unit shows none.
QString fullPinyinOf(const PracticeUnit& unit);
