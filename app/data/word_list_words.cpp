/*
 * Cuts a learner's text into distinct words and works out what the games show and what must be
 * typed for each. A word passes through wordFor() first; if a character has no reading, the word
 * comes back without pinyin, playable() is false, and withReading() can complete it.
 */
#include "data/word_list_words.h"

#include <QRegularExpression>

#include "data/article_lesson.h"
#include "models/article.h"

namespace wordlistwords {

namespace {

// The letters the games match: the toneless pinyin without digits (tone numbers such as
// "yin2" and digits inside a word are not typed).
QString lettersOf(const QString& pinyin) {
  QString letters = normalizePinyin(pinyin);
  letters.removeIf([](QChar ch) { return ch.isDigit(); });
  return letters;
}

}  // namespace

QStringList split(const QString& text) {
  static const QRegularExpression separators(QStringLiteral("[\\s,，、;；]+"));
  QStringList words;
  for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
    if (!words.contains(piece))
      words.append(piece);
  }
  return words;
}

GameWord wordFor(const QString& text, const Reading& readingOf) {
  bool chinese = false;
  // One Chinese character is enough to treat the whole word as Chinese.
  for (const QChar ch : text) chinese = chinese || isChineseCharacter(ch.unicode());
  if (!chinese) {
    QString letters;
    for (const QChar ch : text) {
      // Other characters are dropped from what is typed but stay in the text: "don't" is typed
      // "dont", and "123" leaves no letters, so it is not playable.
      if (ch.unicode() < 0x80 && ch.isLetter())
        letters += ch.toLower();
    }
    return GameWord{text, letters, text, false};
  }
  QStringList readings;
  bool complete = true;
  for (const QChar ch : text) {
    if (isChineseCharacter(ch.unicode())) {
      const std::optional<QString> reading = readingOf(ch.unicode());
      complete = complete && reading.has_value();
      if (reading)
        readings.append(*reading);
    } else if (ch.unicode() < 0x80 && ch.isLetterOrNumber()) {
      // Each ASCII character is a reading of its own: 卡拉OK is shown as "kǎ lā O K".
      readings.append(QString(ch));
    }
  }
  // One missing reading discards the others, as a partial pinyin would be playable but wrong.
  if (!complete)
    return GameWord{text, QString(), QString(), true};
  const QString shown = readings.join(QLatin1Char(' '));
  return GameWord{text, lettersOf(shown), shown, true};
}

GameWord withReading(const GameWord& word, const QString& reading) {
  const QString shown = reading.simplified();
  return GameWord{word.text, lettersOf(shown), shown, word.isChinese};
}

bool playable(const GameWord& word) {
  return !word.pinyin.isEmpty();
}

}  // namespace wordlistwords
