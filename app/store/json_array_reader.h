#pragma once
// Reads a store file that holds one JSON array, element by element: the tree of each
// element is built, handed to the caller and dropped before the next one is read, so a
// file of a hundred thousand records never exists as one document. The file is still
// read whole and strictly: a syntax error anywhere, or a top level that is not an
// array, fails it, and so does any exception the caller throws for an element.

#include <QByteArray>

#include <cstddef>
#include <functional>

#include "models/json_fields.h"

// Calls `element` with each element and its index, in file order. Throws JsonFieldError
// ("the file is not a JSON array", or the parser's message) and lets the caller's
// exceptions through.
void readJsonArray(const QByteArray& bytes,
                   const std::function<void(const Json& element, std::size_t index)>& element);
