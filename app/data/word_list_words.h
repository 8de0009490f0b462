#pragma once
// The words of a word list the learner types or imports: how a text is cut into words
// (one a line, or separated by spaces, commas, enumeration commas or semicolons, in
// half or full width), and each word as the games take it. A Chinese word (one with a
// Chinese character) is typed as the toneless pinyin of its characters from the pinyin
// table, which the learner may correct (withReading); any other word is typed as its
// Latin letters. Pure and widget-free.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "models/game.h"

namespace wordlistwords {

// The pinyin with tone marks of one character; none when it has no reading.
using Reading = std::function<std::optional<QString>(char32_t)>;

// The words of `text` in order, each once (the first time it appears).
QStringList split(const QString& text);

// The game word for `text`. A Chinese word's displayPinyin is the readings of its
// characters separated by spaces (ASCII letters and digits kept as they are); its pinyin
// the toneless letters. A character without a reading leaves the word without pinyin
// (not playable until the learner gives one).
GameWord wordFor(const QString& text, const Reading& readingOf);

// `word` with the learner's reading `reading` ("yín háng", "yin hang" or "yinhang"):
// shown as written (trimmed), typed as its toneless letters.
GameWord withReading(const GameWord& word, const QString& reading);

// True when the word has letters to type.
bool playable(const GameWord& word);

}  // namespace wordlistwords
