/*
 * Saves each new record as one appended line and now and then folds the lines into the full
 * records file. `replay` rebuilds the history at start from that file's records and the journal;
 * `open` then hands over the result and the line count. After that, `written` is changed by tasks
 * queued on the writer, in step with the appends, so a fold encodes the history as the queue has
 * brought it up to date. The journal is removed only after the records file was saved.
 */
#include "store/record_journal.h"

#include <QDebug>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <exception>

#include "models/json_fields.h"
#include "store/store_file_system.h"
#include "store/store_writer.h"

namespace recordjournal {

// An unindented dump escapes line breaks inside strings, so a record always fills exactly one
// line.
QByteArray recordLine(const PracticeRecord& record) {
  return QByteArray::fromStdString(record.toJson().dump()) + '\n';
}

QByteArray clearLine() {
  return QByteArrayLiteral("{\"clear\":true}\n");
}

// `records` comes in newest first and leaves that way. Returns the number of complete lines, with
// clear lines, duplicates and unreadable ones (also counted in `bad`) included.
qsizetype replay(const QByteArray& bytes, RecordList& records, qsizetype& bad) {
  bad = 0;
  QSet<QString> ids;
  for (const PracticeRecord& record : records) ids.insert(record.id.toString());
  RecordList added;  // oldest first, as the journal has them
  qsizetype lines = 0;
  qsizetype start = 0;
  for (qsizetype end = bytes.indexOf('\n'); end >= 0; start = end + 1, end = bytes.indexOf('\n', start)) {
    ++lines;
    try {
      const Json value = Json::parse(bytes.constBegin() + start, bytes.constBegin() + end);
      if (value.is_object() && value.contains("clear")) {
        // A clear drops what came before it, the records passed in as well. The ids go too, so a
        // record written after the clear is taken even if its id was known before.
        records.clear();
        added.clear();
        ids.clear();
        continue;
      }
      PracticeRecord record = PracticeRecord::fromJson(value);
      // A crash after a fold but before the journal's removal leaves records in both files; the id
      // keeps them from doubling.
      if (!ids.contains(record.id.toString())) {
        ids.insert(record.id.toString());
        added.append(std::move(record));
      }
    } catch (const std::exception& e) {
      ++bad;
      qWarning().noquote() << QStringLiteral("无法读取 ") + kJournalFile +
                                  QStringLiteral("：第 %1 行：").arg(lines) +
                                  QString::fromUtf8(e.what());
    }
  }
  // What follows the last line break is a line a crash cut short: never reported saved.
  if (!added.isEmpty()) {
    // Journal lines run oldest first, so they are turned round and put in front. The sort is
    // needed only when dates are out of step, for instance after a clock change.
    std::reverse(added.begin(), added.end());
    records = added + records;
    const auto newerFirst = [](const auto& a, const auto& b) { return a.date > b.date; };
    if (!std::is_sorted(records.begin(), records.end(), newerFirst))
      std::stable_sort(records.begin(), records.end(), newerFirst);
  }
  return lines;
}

}  // namespace recordjournal

using namespace recordjournal;

RecordJournal::RecordJournal(StoreWriter& writer, StoreFileSystem& fileSystem, Durable durable)
    : _writer(writer), _fileSystem(fileSystem), _durable(std::move(durable)) {}

void RecordJournal::open(const QString& folder, RecordList written, qsizetype journalLines) {
  _folder = folder;
  _shared->written = std::move(written);
  // Lines left from the last session count toward the next fold.
  _linesSinceFold = journalLines;
}

qsizetype RecordJournal::foldThreshold(qsizetype historySize) {
  // Up to 4096 records the threshold stays at 1024 lines; 10,000 records give 2500. Growing with
  // the history keeps full rewrites rare when they are costly.
  return std::max<qsizetype>(1024, historySize / 4);
}

void RecordJournal::add(const PracticeRecord& record, qsizetype historySize) {
  // Queued ahead of a fold started below, so that fold includes this record.
  _writer.enqueueTask([shared = _shared, record] { shared->written.prepend(record); });
  _writer.enqueueAppend(_folder, kJournalFile, kRecordsFile, recordLine(record),
                        [durable = _durable, id = record.id](bool saved) {
                          if (saved && durable)
                            durable(id.toString());
                        });
  if (++_linesSinceFold >= foldThreshold(historySize))
    _fold();
}

void RecordJournal::clear() {
  _writer.enqueueTask([shared = _shared] { shared->written.clear(); });
  // The clear line records the clearing in the journal even if the rewrite that follows does not
  // get done.
  _writer.enqueueAppend(_folder, kJournalFile, kRecordsFile, clearLine());
  _fold();
}

void RecordJournal::foldPending() {
  if (_linesSinceFold > 0)
    _fold();
}

void RecordJournal::replace(RecordList records, QByteArray bytes) {
  _writer.enqueueTask([shared = _shared, records = std::move(records)] { shared->written = records; });
  _write([bytes = std::move(bytes)] { return bytes.toStdString(); });
}

void RecordJournal::_fold() {
  // The list is read when the function is called, not when it is queued.
  _write([shared = _shared] {
    Json array = Json::array();
    for (const PracticeRecord& record : shared->written) array.push_back(record.toJson());
    return array.dump(2);
  });
}

void RecordJournal::_write(std::function<std::string()> encode) {
  _linesSinceFold = 0;
  // A copy, since `open` may set another folder before the callback runs.
  const QString folder = _folder;
  StoreFileSystem& fileSystem = _fileSystem;
  _writer.enqueue(
      folder, kRecordsFile, std::move(encode),
      [folder, &fileSystem](bool saved) {
        // Everything the journal says is in "records.json" now. Were the journal left
        // (a crash right here, a failed removal), replaying it adds nothing twice.
        if (!saved || folder.isEmpty())
          return;
        // An empty folder must not get this far: the path would start at the root of the file
        // system.
        if (QFile::remove(folder + QLatin1Char('/') + kJournalFile)) {
          QString error;
          fileSystem.syncFolder(folder, error);
        }
      });
}
