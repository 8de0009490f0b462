/*
 * Converts free-typing documents to and from JSON, makes edited copies, and derives a character
 * count, a title and a preview on demand instead of storing them.
 */
#include "models/writing_entry.h"

#include <QStringView>

#include "models/moment.h"

using namespace jsonfields;

WritingEntry WritingEntry::fromJson(const Json& object) {
  requireObject(object, "entry");
  // The values match the fields by position, so their order must stay that of the struct; title
  // and text share a type, and swapping them would still compile.
  return WritingEntry{requireString(object, "id"),
                      optionalString(object, "title").value_or(QString()),
                      optionalString(object, "text").value_or(QString()),
                      requireMoment(object, "createdAt"), requireMoment(object, "updatedAt")};
}

Json WritingEntry::toJson() const {
  Json json = Json::object();
  json["id"] = toStd(id);
  json["title"] = toStd(title);
  json["text"] = toStd(text);
  json["createdAt"] = toStd(formatMoment(createdAt));
  json["updatedAt"] = toStd(formatMoment(updatedAt));
  return json;
}

WritingEntry WritingEntry::copyWith(QString newTitle, QString newText, qint64 newUpdatedAt) const {
  return WritingEntry{id, std::move(newTitle), std::move(newText), createdAt, newUpdatedAt};
}

int WritingEntry::characterCount() const {
  int count = 0;
  // Going through UCS-4 counts a surrogate pair once; "你 好" gives 2.
  for (const char32_t c : QStringView(text).toUcs4()) {
    count += c != U'\t' && c != U'\n' && c != U'\r' && c != U' ';
  }
  return count;
}

QString WritingEntry::displayTitle() const {
  const QString trimmedTitle = title.trimmed();
  if (!trimmedTitle.isEmpty())
    return trimmedTitle;
  // Lines of white space alone are passed over: "\n  \n 春天" gives "春天".
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty())
      return trimmed;
  }
  return QStringLiteral("未命名练习");
}

QString WritingEntry::preview() const {
  // simplified() also trims both ends, so a text of white space alone gets the placeholder.
  const QString collapsed = text.simplified();
  return collapsed.isEmpty() ? QStringLiteral("还没有内容") : collapsed;
}
