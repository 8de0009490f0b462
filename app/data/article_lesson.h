#pragma once
// How a learner's own article becomes a Chinese pinyin lesson, and the typed form of a
// pinyin text that its units ask for. The rules here are the ones a learner meets while
// typing an article: where its lines break, which characters are typed and as what, and
// how hard the lesson is said to be.

#include <QString>

#include <functional>
#include <optional>

#include "models/article.h"
#include "models/lesson.h"

// The pinyin with tone marks of one character; none when it has no reading.
using PinyinReading = std::function<std::optional<QString>(char32_t)>;

// A new Chinese pinyin lesson of the article, with the id "custom-" + its id: lines
// trimmed, empty ones dropped, long ones cut into pieces of 22; Chinese characters typed
// as the toneless form of `readingOf`, everything else (letters and digits included)
// passed over. Its subtitle counts the characters that are typed, the same count the
// practice shows. `readingOf` is asked only for the Chinese characters.
LessonPtr articleLesson(const CustomArticle& article, const PinyinReading& readingOf);

// The typed form of a pinyin text: lower case, tone marks and ü folded ("lǜ" → "lv"),
// and only a–z and 0–9 kept ("Xī'ān" → "xian").
QString normalizePinyin(const QString& text);
