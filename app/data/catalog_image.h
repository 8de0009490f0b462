#pragma once
// The layout of the content image (Catalog::kImageFile). Every number is little-endian:
//
//   "TLCI", u32 version, u32 n, n bytes   the sources: what Catalog::load compares with
//                                         the files it would otherwise read
//   u32 n, n texts                        the distinct texts of the units and readings;
//                                         index 0 is "none", 1 the empty text, the
//                                         listed texts follow from 2
//   u32 n, n × (u32, u32)                 the pinyin table: code point, text index
//   u32 n, n lessons      u32 n, u32 size, n poems (size bytes)      u32 n, n game levels
//   u32 n, n Chinese textbooks                u32 n, n English textbooks
//
// The poems' size lets a reader pass over them: they, and the pinyin table, are decoded
// when first asked for.
//
// A text is u32 n and n UTF-16 code units. A list of units is u32 n and n × 3 u32: the
// text indices of c (with the line-break flag in its top bit), req and py. A textbook
// names its levels by their index among the game levels. The fields of a record follow
// in the order of their declaration; catalog_image.cpp reads and writes them.

#include <QByteArray>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "data/catalog.h"
#include "models/text_pool.h"
#include "services/mapped_file.h"

// The bytes are not a whole content image of this version.
class CatalogImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A part of an image that was read, until it is first asked for. Only the part's own
// mapping stays, and nothing of it is read before then.
struct Catalog::LaterSection {
  qsizetype offset = 0;  // in the image
  qsizetype size = 0;
  QByteArray bytes;
  std::shared_ptr<MappedFile> file;  // owns the mapping behind `bytes`
  std::shared_ptr<const std::vector<TextPool::Handle>> handles;  // the image's texts
  std::function<CatalogPtr()> readFiles;  // where the part comes from if it is damaged
};
