#pragma once
// A word list of the learner's own for the typing games ("我的词库"), kept in
// "word_lists.json": a title and its words, each as the games take it (the text shown,
// the letters typed, the pinyin shown, whether it is Chinese), so a reading the learner
// corrected stays as they wrote it. Immutable; an edit makes a new value. A list plays
// as a game level of its own (asLevel) in all four games.

#include <QList>
#include <QString>

#include "models/game.h"
#include "models/json_fields.h"

struct WordList {
  // Level ids of own lists are this prefix + the list's id; their "textbook" is kTextbookID.
  static constexpr const char* kLevelPrefix = "mine-";
  static constexpr const char* kTextbookID = "mine";

  QString id;  // the creation moment in microseconds since the epoch, in decimal
  QString title;
  QList<GameWord> words;
  qint64 createdAt = 0;  // microseconds since the epoch
  qint64 updatedAt = 0;

  // Throws JsonFieldError unless every key is there with its type and both moments are
  // dates; the words as in the game content ("text", "pinyin", "displayPinyin",
  // "isChinese").
  static WordList fromJson(const Json& object);
  Json toJson() const;

  // The list as a level of the textbook "我的词库": id kLevelPrefix + id, the title, the
  // first words as subtitle, Chinese script when any word is Chinese, neutral speeds.
  GameLevelPtr asLevel() const;

  bool operator==(const WordList& other) const;
};

using WordListList = QList<WordList>;

// The own-list textbook "我的词库" holding `lists` as its levels, in their order.
GameTextbookPtr wordListTextbook(const WordListList& lists);
