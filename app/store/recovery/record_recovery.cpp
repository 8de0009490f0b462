#include "store/recovery/record_recovery.h"

#include <QSet>

#include <algorithm>
#include <exception>

#include "store/record_reader.h"

namespace {

bool isBlank(const char* begin, const char* end) {
  return std::all_of(begin, end,
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// One element's text, read as a file of that element alone by the store's reader.
bool readElement(const char* begin, const char* end, RecordList& into) {
  QByteArray file;
  file.reserve(end - begin + 2);
  file.append('[').append(begin, end - begin).append(']');
  try {
    const RecordList records = readRecords(file);
    if (records.size() != 1)
      return false;
    into.append(records.front());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

LenientRecords readRecordsLeniently(const QByteArray& bytes) {
  LenientRecords result;
  const char* const end = bytes.constData() + bytes.size();
  const char* p = std::find(bytes.constData(), end, '[');
  if (p == end)
    return result;
  ++p;

  const char* start = p;
  int depth = 0;
  bool inString = false;
  bool broken = false;  // the element's brackets or strings do not add up
  bool afterBroken = false;
  // Whether the piece from `start` to `pieceEnd` is to be read (or counted) as an
  // element. A piece that does not open an object, right after a broken element, is the
  // rest of that element, cut off by a comma its damage let through: not one more.
  const auto isElement = [&](const char* pieceEnd) {
    const char* first = std::find_if(start, pieceEnd, [](char c) { return !isBlank(&c, &c + 1); });
    const bool rest = afterBroken && (first == pieceEnd || *first != '{');
    afterBroken = broken || rest;
    return !rest && (first != pieceEnd || broken);
  };
  const auto finish = [&](const char* pieceEnd) {
    if (isElement(pieceEnd) && (broken || !readElement(start, pieceEnd, result.records)))
      ++result.unreadable;
  };
  for (; p != end; ++p) {
    const char c = *p;
    if (inString) {
      if (c == '\\' && p + 1 != end) {
        ++p;
      } else if (c == '"') {
        inString = false;
      } else if (c == '\n') {
        // The store's files never hold a line break inside a string: a quote went
        // missing. Taking the string as ended there keeps the next elements in step.
        inString = false;
        broken = true;
      }
      if (inString || c != '\n')
        continue;
    }
    switch (c) {
      case '\n':
        // The store writes each element on lines of its own, opening with "  {": one
        // there while an element is still open means that element never closed.
        if (depth > 0 && end - p > 3 && p[1] == ' ' && p[2] == ' ' && p[3] == '{') {
          broken = true;
          finish(p);
          start = p + 1;
          depth = 0;
          broken = false;
        }
        break;
      case '"':
        inString = true;
        break;
      case '{':
      case '[':
        ++depth;
        break;
      case '}':
      case ']':
        if (depth > 0) {
          --depth;
        } else if (c == ']') {
          // The end of the array; whatever follows it is not part of the history.
          finish(p);
          return result;
        } else {
          broken = true;
        }
        break;
      case ',':
        if (depth == 0) {
          finish(p);
          start = p + 1;
          broken = false;
        }
        break;
      default:
        break;
    }
  }
  // Cut short: an element the cut went through is not a record.
  if (isElement(end))
    ++result.unreadable;
  return result;
}

RecordMerge mergeRecords(const RecordList& current, const RecordList& found) {
  RecordMerge merge;
  QSet<QString> ids;
  ids.reserve(current.size() + found.size());
  for (const PracticeRecord& record : current) ids.insert(record.id.toString());
  merge.records.reserve(current.size() + found.size());
  merge.records.append(current);
  for (const PracticeRecord& record : found) {
    const QString id = record.id.toString();
    if (ids.contains(id)) {
      ++merge.duplicates;
      continue;
    }
    ids.insert(id);
    merge.records.append(record);
    ++merge.added;
  }
  if (merge.added > 0)
    std::stable_sort(
        merge.records.begin(), merge.records.end(),
        [](const PracticeRecord& a, const PracticeRecord& b) { return a.date > b.date; });
  return merge;
}
