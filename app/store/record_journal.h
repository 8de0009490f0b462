#pragma once
// The practice records' journal: "records.json.journal" beside "records.json", one JSON
// line per change, so that a finished run reaches the disk with one short append and
// one sync, whatever the size of the history. A line is either a record's object or
// {"clear": true}. The journal is folded into "records.json" (rewritten whole, in its
// own form, for every reader of that file) in the background once it has grown to a
// quarter of the history, and whenever every queued write is awaited (closing); the
// journal is removed once "records.json" holding all it says is on the disk. At start
// the journal is replayed over "records.json": a clear empties what came before it,
// a record already present (by id) is not added twice, and a last line cut short by a
// crash is ignored (it was never reported saved). All of it runs on the store's writer
// thread; the functions here are called on the UI thread and only queue work.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "models/record.h"

class StoreFileSystem;
class StoreWriter;

namespace recordjournal {

inline const QString kJournalFile = QStringLiteral("records.json.journal");
inline const QString kRecordsFile = QStringLiteral("records.json");

// The lines of `bytes` applied over `records` (file order, newest first). Returns the
// number of complete lines; `bad` counts those that could not be read (each also
// printed as a diagnostic).
qsizetype replay(const QByteArray& bytes, RecordList& records, qsizetype& bad);

// The line of one record, and of a clear.
QByteArray recordLine(const PracticeRecord& record);
QByteArray clearLine();

}  // namespace recordjournal

class RecordJournal {
 public:
  using Durable = std::function<void(const QString& id)>;

  // `written` is the list as the files on the disk give it after replaying, owned from
  // now on by the writer thread. `journalLines` the lines found at start. `durable` runs
  // on the writer thread for each added record once its line is on the disk.
  RecordJournal(StoreWriter& writer, StoreFileSystem& fileSystem, Durable durable);

  // Starts the journal for `folder` (empty: no folder, every append fails and is kept).
  void open(const QString& folder, RecordList written, qsizetype journalLines);

  // Queues the record's line; folds when the journal has grown enough for `historySize`.
  void add(const PracticeRecord& record, qsizetype historySize);
  // Queues a clear and a fold (which then writes an empty "records.json").
  void clear();
  // Queues the fold of whatever the journal holds, when it holds anything.
  void foldPending();
  // Queues "records.json" as `bytes`, which hold `records` (every record the journal
  // knows of, and more: a restore's merge), in the journal's place.
  void replace(RecordList records, QByteArray bytes);

  // The journal folds once it holds this many lines and at least a quarter of the
  // records: so a fold's cost, spread over the runs it folds, stays flat.
  static qsizetype foldThreshold(qsizetype historySize);

 private:
  struct Shared {
    RecordList written;  // writer thread only
  };
  void _fold();
  // Queues "records.json" as `encode` makes it; the journal goes once it is on the disk.
  void _write(std::function<std::string()> encode);

  StoreWriter& _writer;
  StoreFileSystem& _fileSystem;
  Durable _durable;
  QString _folder;
  std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
  qsizetype _linesSinceFold = 0;  // UI thread
};
