#pragma once
// The lesson the learner goes on with: the first lesson not yet mastered in the mode
// practised last. When that mode is finished the course moves on to the next mode in
// its order (keyboard, words, articles, Chinese, then round again) that still has a
// lesson to master; when every lesson is mastered, the lesson practised last is offered
// again. A learner without a practice run has no next lesson: the home screen then
// starts the course at its beginning.

#include <functional>

#include "models/lesson.h"
#include "models/practice_mode.h"

class LessonProgress;

// The lessons of a mode in course order (the catalog's lessonsFor).
using ModeLessons = std::function<QList<LessonPtr>(PracticeMode)>;

// Null for a learner without a practice run, or when the modes have no lessons.
LessonPtr nextLessonToPractise(const LessonProgress& progress, const ModeLessons& lessonsOf);
