#pragma once
// One-pass readers for the two large asset files of the catalog. "catalog.json" holds
// tens of thousands of practice units and "pinyin.json" tens of thousands of keys; a full
// document tree of either costs more to build and free than the records themselves, so
// these readers decode the bulk straight from the parser's events and keep a document
// only for the small remainder. Both apply the same strict rules as the records' own
// JSON readers and throw JsonFieldError with the place of the first violation.

#include <QByteArray>
#include <QList>
#include <QString>

#include "data/pinyin_table.h"
#include "models/json_fields.h"
#include "models/lesson.h"
#include "models/poem.h"

struct CatalogDocument {
  QList<LessonPtr> lessons;  // "lessons", decoded, in file order
  QList<PoemPtr> poems;      // "poems", decoded, in file order
  // The top-level object without the elements of "lessons" and "poems" (their keys keep
  // an array, emptied), so that the remaining keys, "game" among them, can be read.
  Json rest;
};

// Throws JsonFieldError when the bytes are not JSON, the top level is not an object,
// "lessons" or "poems" is not an array, or one of their elements does not decode.
CatalogDocument readCatalogDocument(const QByteArray& bytes);

// The table of "pinyin.json": a JSON object whose values are strings. A key that is not
// exactly one character has no place in it and is left out. Throws JsonFieldError when
// the bytes are not such an object.
PinyinTable readPinyinTable(const QByteArray& bytes);
