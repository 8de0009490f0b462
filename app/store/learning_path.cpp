#include "store/learning_path.h"

#include <algorithm>
#include <array>

#include "store/lesson_progress.h"

namespace {

constexpr std::array kCourse = {PracticeMode::keyboard, PracticeMode::words, PracticeMode::articles,
                                PracticeMode::chinese};

LessonPtr firstUnmastered(const LessonProgress& progress, const QList<LessonPtr>& lessons) {
  for (const LessonPtr& lesson : lessons) {
    if (progress.mark(lesson->id) != LessonMark::mastered)
      return lesson;
  }
  return nullptr;
}

}  // namespace

LessonPtr nextLessonToPractise(const LessonProgress& progress, const ModeLessons& lessonsOf) {
  const std::optional<PracticeMode> last = progress.lastMode();
  if (!last)
    return nullptr;
  const auto at = std::find(kCourse.begin(), kCourse.end(), *last);
  const std::size_t from = at == kCourse.end() ? 0 : std::size_t(at - kCourse.begin());
  for (std::size_t step = 0; step < kCourse.size(); ++step) {
    if (LessonPtr lesson =
            firstUnmastered(progress, lessonsOf(kCourse[(from + step) % kCourse.size()])))
      return lesson;
  }
  // Everything is mastered: the lesson practised last, when the mode still has it (a
  // poem, an article or the weak-key drill is not in the list), else the mode's first.
  const QList<LessonPtr> lessons = lessonsOf(*last);
  for (const LessonPtr& lesson : lessons) {
    if (lesson->id == progress.lastLessonID())
      return lesson;
  }
  return lessons.isEmpty() ? nullptr : lessons.first();
}
