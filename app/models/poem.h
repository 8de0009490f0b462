#pragma once
// A poem of the catalog's poem library. A poem is practised as a Chinese lesson made
// from it (asLesson), whose id is the poem's lessonID.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "models/json_fields.h"
#include "models/lesson.h"

struct PoemData {
  QString id;
  QString lessonID;
  QString title;
  QString author;
  QString dynasty;
  QString form;
  qint64 difficulty = 1;
  QStringList lines;  // the verse lines
  QString text;
  QList<PracticeUnit> units;

  // Throws JsonFieldError when a required key is missing or of the wrong type.
  static PoemData fromJson(const Json& object);

  // Number of units that must be typed.
  int characterCount() const;
  // dynasty + " · " + author.
  QString meta() const;
  // The first verse line, or the empty text.
  QString preview() const;
  // Title, author, dynasty and form separated by spaces, then a space and all verse lines.
  QString searchText() const;
  // A new Chinese lesson with the poem's lessonID, title, meta as subtitle, text and units.
  LessonPtr asLesson() const;
};

using PoemPtr = std::shared_ptr<const PoemData>;
