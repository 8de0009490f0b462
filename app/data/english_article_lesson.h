#pragma once
// How a learner's own English text becomes a lesson of the English articles mode, and the
// rule that decides which mode an own article is practised in. An English article is
// typed character by character on four-line paper, spaces and punctuation included, like
// the catalog's English articles; a Chinese one stays a pinyin lesson (article_lesson.h).

#include <QString>
#include <QStringView>

#include "models/article.h"
#include "models/lesson.h"
#include "models/practice_mode.h"

// The mode an own article is practised in. A text is English when its Chinese characters
// are fewer than a fifth of its Chinese characters and Latin letters together: one Han
// character stands for about one word, an English word averages four to five letters, so
// a passage with a few Chinese names stays English, while a Chinese text quoting English
// words stays Chinese. A text without Latin letters is Chinese.
PracticeMode articleModeOf(QStringView text);

// The number of words (runs of Latin letters, digits and apostrophes) of a text.
int englishWordCount(QStringView text);

// A new lesson of the English articles mode, with the id "custom-" + the article's id:
// typographic quotes, dashes, ellipses and full-width punctuation become the ASCII a
// keyboard types, runs of spaces become one, paragraphs are wrapped at spaces into lines
// of at most 60 characters (a line keeps the space it ends with, which is typed), and
// every printable ASCII character is typed as itself; anything else is passed over.
LessonPtr englishArticleLesson(const CustomArticle& article);
