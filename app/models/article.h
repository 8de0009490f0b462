#pragma once
// A custom article: a text the user wrote or pasted into the reading library, practised
// as a Chinese pinyin lesson. Immutable; an edit makes a new value with copyWith.

#include <QList>
#include <QString>

#include "models/json_fields.h"

struct CustomArticle {
  QString id;  // the creation moment in microseconds since the epoch, in decimal
  QString title;
  QString text;          // lines separated by "\n"
  qint64 createdAt = 0;  // microseconds since the epoch
  qint64 updatedAt = 0;

  // Throws JsonFieldError unless all five keys are strings and both moments are dates.
  static CustomArticle fromJson(const Json& object);
  Json toJson() const;

  CustomArticle copyWith(QString newTitle, QString newText, qint64 newUpdatedAt) const;

  // Number of Chinese characters (U+4E00–U+9FFF, U+3400–U+4DBF) of the text.
  int characterCount() const;
  // The text on one line: every "\n" replaced by a space.
  QString preview() const;

  bool operator==(const CustomArticle&) const = default;
};

using ArticleList = QList<CustomArticle>;

// True for the Chinese characters of the basic and extension-A blocks.
inline bool isChineseCharacter(char16_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF);
}

// Number of those characters in `text` (the article's and the editor's count).
int chineseCharacterCount(QStringView text);
