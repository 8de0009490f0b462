#pragma once
// The practice records as a CSV table for spreadsheets: UTF-8 with a byte-order mark
// (without it Excel and WPS take the file for the local code page and garble Chinese),
// a header row, then one row per record in the store's order (newest first): date,
// mode, lesson, title, speed, accuracy, duration, characters, errors, score. Fields are
// quoted as RFC 4180 has it, rows end in CRLF. A text cell that a spreadsheet would
// take for a formula (one beginning with =, +, -, @, a tab or a carriage return) gets a
// leading apostrophe, so a lesson title can never run as a formula on the learner's
// computer.

#include <QByteArray>
#include <QString>

#include "models/record.h"

namespace recordcsv {

// The whole file, byte-order mark included.
QByteArray encode(const RecordList& records);
// One field as it goes into a row: guarded when it is `text`, then quoted when needed.
QString field(const QString& value, bool text = true);
// "键织练习记录-20261215.csv".
QString suggestedFileName(qint64 now);

}  // namespace recordcsv
