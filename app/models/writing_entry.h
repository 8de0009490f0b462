#pragma once
// A document of the free-typing desk. Immutable; an edit makes a new value with copyWith.

#include <QList>
#include <QString>

#include "models/json_fields.h"

struct WritingEntry {
  QString id;  // the creation moment in microseconds since the epoch, in decimal
  QString title;
  QString text;
  qint64 createdAt = 0;  // microseconds since the epoch
  qint64 updatedAt = 0;

  // "id", "createdAt" and "updatedAt" are required; "title" and "text" may be absent
  // or null. Throws JsonFieldError otherwise.
  static WritingEntry fromJson(const Json& object);
  Json toJson() const;

  WritingEntry copyWith(QString newTitle, QString newText, qint64 newUpdatedAt) const;

  // Code points of the text other than tab, line feed, carriage return and space.
  int characterCount() const;
  // The trimmed title, else the first non-empty line of the text, else "未命名练习".
  QString displayTitle() const;
  // The text with every run of white space collapsed to one space, or "还没有内容".
  QString preview() const;

  bool operator==(const WritingEntry&) const = default;
};

using WritingEntryList = QList<WritingEntry>;
