#pragma once
// Generated lessons of a chosen length for the benchmarks: English text in lines of 60
// with a space every fifth character, and Chinese characters with pinyin in lines of 24,
// with a full-width comma (passed over) every eighth unit.

#include "models/lesson.h"

namespace benchsupport {

LessonPtr englishLesson(int units = 1000);
LessonPtr chineseLesson(int units = 1000);

}  // namespace benchsupport
