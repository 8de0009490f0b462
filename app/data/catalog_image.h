#pragma once
// The layout of the content image (Catalog::kImageFile). Every number is little-endian:
//
//   "TLCI", u32 version, u32 n, n bytes   the sources: what Catalog::load compares with
//                                         the files it would otherwise read
//   u32 n, n texts                        the distinct texts of the units and readings;
//                                         index 0 is "none", 1 the empty text, the
//                                         listed texts follow from 2
//   u32 n, n × (u32, u32)                 the pinyin table: code point, text index
//   u32 n, n lessons      u32 n, n poems      u32 n, n game levels
//   u32 n, n Chinese textbooks                u32 n, n English textbooks
//
// A text is u32 n and n UTF-16 code units. A list of units is u32 n and n × 3 u32: the
// text indices of c (with the line-break flag in its top bit), req and py. A textbook
// names its levels by their index among the game levels. The fields of a record follow
// in the order of their declaration; catalog_image.cpp reads and writes them.

#include <stdexcept>

// The bytes are not a whole content image of this version.
class CatalogImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
