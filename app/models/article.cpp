#include "models/article.h"

#include "models/moment.h"

using namespace jsonfields;

CustomArticle CustomArticle::fromJson(const Json& object) {
  requireObject(object, "article");
  return CustomArticle{requireString(object, "id"), requireString(object, "title"),
                       requireString(object, "text"), requireMoment(object, "createdAt"),
                       requireMoment(object, "updatedAt")};
}

Json CustomArticle::toJson() const {
  Json json = Json::object();
  json["id"] = toStd(id);
  json["title"] = toStd(title);
  json["text"] = toStd(text);
  json["createdAt"] = toStd(formatMoment(createdAt));
  json["updatedAt"] = toStd(formatMoment(updatedAt));
  return json;
}

CustomArticle CustomArticle::copyWith(QString newTitle, QString newText,
                                      qint64 newUpdatedAt) const {
  return CustomArticle{id, std::move(newTitle), std::move(newText), createdAt, newUpdatedAt};
}

int chineseCharacterCount(QStringView text) {
  int count = 0;
  // Both blocks lie in the basic plane, so UTF-16 code units count code points here
  // (a surrogate, half of a character beyond it, is never in range).
  for (const QChar c : text) count += isChineseCharacter(c.unicode());
  return count;
}

int CustomArticle::characterCount() const {
  return chineseCharacterCount(text);
}

QString CustomArticle::preview() const {
  QString result = text;
  result.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return result;
}
