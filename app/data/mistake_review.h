#pragma once
// The review lessons of the mistake notebook ("练习错题"): its Chinese entries as a
// Chinese lesson, each character with its pinyin and the entries set apart by a wide
// space, and its English entries as a words lesson, one space between words. Six
// entries a line. Typed on the ordinary practice screen and recorded in that mode,
// under the lesson ids of models/mistake_entry.h.

#include "models/lesson.h"
#include "models/mistake_entry.h"

// The review lesson of `script` made from `entries` (in their order); null when there
// are none.
LessonPtr mistakeReviewLesson(GameScript script, const MistakeList& entries);
