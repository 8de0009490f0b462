/*
 * Converts a learner's word list to and from JSON and builds the level and textbook objects the
 * games play. toJson writes the same keys fromJson requires, with both moments passing through
 * local date-time text. wordListTextbook gets its levels from asLevel, which makes a new object on
 * each call, so a textbook built earlier does not follow a list edited later.
 */
#include "models/word_list.h"

#include <QStringList>

#include <algorithm>
#include <memory>

#include "models/moment.h"

using namespace jsonfields;

namespace {

constexpr int kSubtitleWords = 4;

bool sameWord(const GameWord& a, const GameWord& b) {
  return a.text == b.text && a.pinyin == b.pinyin && a.displayPinyin == b.displayPinyin &&
         a.isChinese == b.isChinese;
}

}  // namespace

// The first missing or mistyped field throws, so a caller gets a complete list or none. An empty
// "words" array is accepted.
WordList WordList::fromJson(const Json& object) {
  requireObject(object, "word list");
  WordList list;
  list.id = requireString(object, "id");
  list.title = requireString(object, "title");
  for (const Json& word : requireArrayField(object, "words"))
    list.words.append(GameWord::fromJson(word));
  list.createdAt = requireMoment(object, "createdAt");
  list.updatedAt = requireMoment(object, "updatedAt");
  return list;
}

Json WordList::toJson() const {
  Json json = Json::object();
  json["id"] = toStd(id);
  json["title"] = toStd(title);
  Json array = Json::array();
  for (const GameWord& word : words) {
    Json each = Json::object();
    each["text"] = toStd(word.text);
    each["pinyin"] = toStd(word.pinyin);
    each["displayPinyin"] = toStd(word.displayPinyin);
    each["isChinese"] = word.isChinese;
    array.push_back(std::move(each));
  }
  json["words"] = std::move(array);
  json["createdAt"] = toStd(formatMoment(createdAt));
  json["updatedAt"] = toStd(formatMoment(updatedAt));
  return json;
}

// Five words a, b, c, d, e give the subtitle "a、b、c、d …"; exactly four give no ellipsis. An empty
// list gets an empty subtitle and English script, since any_of finds nothing in it.
GameLevelPtr WordList::asLevel() const {
  auto level = std::make_shared<GameLevel>();
  level->id = QLatin1String(kLevelPrefix) + id;
  level->title = title;
  QStringList first;
  for (const GameWord& word : words.mid(0, kSubtitleWords)) first.append(word.text);
  level->subtitle = first.join(QStringLiteral("、")) +
                    (words.size() > kSubtitleWords ? QStringLiteral(" …") : QString());
  level->textbookID = QLatin1String(kTextbookID);
  level->textbookTitle = QStringLiteral("我的词库");
  level->script = std::any_of(words.cbegin(), words.cend(),
                              [](const GameWord& word) { return word.isChinese; })
                      ? GameScript::chinese
                      : GameScript::english;
  level->words = words;
  return level;
}

// std::equal is given both end iterators, so lists of different lengths compare unequal without
// reading past the shorter one; word order counts.
bool WordList::operator==(const WordList& other) const {
  return id == other.id && title == other.title && createdAt == other.createdAt &&
         updatedAt == other.updatedAt &&
         std::equal(words.cbegin(), words.cend(), other.words.cbegin(), other.words.cend(),
                    sameWord);
}

GameTextbookPtr wordListTextbook(const WordListList& lists) {
  auto textbook = std::make_shared<GameTextbook>();
  textbook->id = QLatin1String(WordList::kTextbookID);
  textbook->title = QStringLiteral("我的词库");
  for (const WordList& list : lists) textbook->levels.append(list.asLevel());
  return textbook;
}
