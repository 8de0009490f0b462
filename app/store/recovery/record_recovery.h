#pragma once
// Getting back what a damaged "records.json" still holds. The store's own reader takes
// a file whole or not at all; here each top-level element of the array is cut out by a
// scanner that only follows strings and brackets, and read on its own by that reader:
// an element it understands is kept, any other is counted. A file cut short keeps every
// element that was complete before the cut. The records found are then merged into the
// store's list by id, without duplicates, newest first. Plain functions, no I/O.

#include <QByteArray>
#include <QString>

#include "models/record.h"

struct LenientRecords {
  RecordList records;        // in file order
  qsizetype unreadable = 0;  // elements that are not a record the store can read
};

// The records of `bytes` that can still be read. Bytes before the first "[" are
// skipped; a file without one gives nothing.
LenientRecords readRecordsLeniently(const QByteArray& bytes);

struct RecordMerge {
  RecordList records;        // newest first
  qsizetype added = 0;       // found and not there before
  qsizetype duplicates = 0;  // found, but their id was already there (or found twice)
};

// `current` (newest first, as the store keeps it) with every record of `found` whose id
// it does not hold yet.
RecordMerge mergeRecords(const RecordList& current, const RecordList& found);

// What AppStore::recoverRecords did: `error` is set (and nothing changed) when the file
// could not be read at all.
struct RecordRecovery {
  QString error;
  qsizetype added = 0;
  qsizetype duplicates = 0;
  qsizetype unreadable = 0;
};
