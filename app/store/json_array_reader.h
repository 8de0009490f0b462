#pragma once
// Reads a store file that holds one JSON array, element by element: the tree of each
// element is built, handed to the caller and dropped before the next one is read, so a
// file of a hundred thousand records never exists as one document. The file is still
// read whole and strictly: a syntax error anywhere, or a top level that is not an
// array, fails it, and so does any exception the caller throws for an element.

#include <QByteArray>

#include <QList>

#include <cstddef>
#include <functional>
#include <string>

#include "models/json_fields.h"

// Calls `element` with each element and its index, in file order. Throws JsonFieldError
// ("the file is not a JSON array", or the parser's message) and lets the caller's
// exceptions through.
void readJsonArray(const QByteArray& bytes,
                   const std::function<void(const Json& element, std::size_t index)>& element);

// Every element of the file through `Item::fromJson`, in file order. An element's
// JsonFieldError comes out prefixed with its place, counting from one ("element 3: ").
template <typename Item>
QList<Item> readJsonArrayOf(const QByteArray& bytes) {
  QList<Item> items;
  readJsonArray(bytes, [&items](const Json& element, std::size_t index) {
    try {
      items.append(Item::fromJson(element));
    } catch (const JsonFieldError& e) {
      throw JsonFieldError("element " + std::to_string(index + 1) + ": " + e.what());
    }
  });
  return items;
}
