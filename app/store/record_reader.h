#pragma once
// Reads "records.json", which start-up reads whole before the first frame and which
// grows by a run or more every day. The form the store writes (flat objects of the
// record's own keys, plain strings, plain numbers) is read by a scanner that fills the
// records straight from the bytes, with no JSON tree per element. Anything else (an
// escape in a string, a key it does not know or sees twice, a value of another type,
// any fault) hands the whole file to the general JSON reader, which then gives the
// records or the error: the scanner never judges a file, so both ways agree on every
// input. Equal lesson ids and titles share one string, as a long history names the
// same few hundred lessons over and over.

#include <QByteArray>

#include <optional>

#include "models/record.h"

// The records in file order. Throws JsonFieldError as readJsonArrayOf<PracticeRecord>
// does ("element 3: \"date\" is missing" …).
RecordList readRecords(const QByteArray& bytes);

namespace recordreader {

// The records of a file in the plain form, or nothing when the file is in any other
// form (including every file that is not valid).
std::optional<RecordList> readPlainRecords(const QByteArray& bytes);
// The records through the general JSON reader; throws as readRecords does.
RecordList readRecordsGeneric(const QByteArray& bytes);

}  // namespace recordreader
