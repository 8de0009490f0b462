#pragma once
// Helpers for tests that run an AppStore on a temporary data folder: a small view of
// the game catalog, a file system that records and can fail the store's writes, and a
// catcher for the store's diagnostics (which its writer thread may print).

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "data/catalog.h"
#include "store/app_store.h"
#include "store/store_file_system.h"

namespace testsupport {

// A catalog without lessons whose game content has the textbooks "en-3a", "en-4a",
// "zh-3a" and "zh-4a", each with one level named "<textbook>-1". Its defaults are the
// level "en-3a-1" and the textbooks "zh-3a" and "en-3a".
const Catalog& smallGameCatalog();

// The real file system, with a log of the files it wrote and replaced and the power to
// fail chosen steps. Safe to use from the writer thread.
class RecordingFileSystem : public StoreFileSystem {
 public:
  enum class Step { write, rename };

  bool writeDurably(const QString& path, const QByteArray& bytes, QString& error) override;
  // Fails as a write does (Step::write).
  bool appendDurably(const QString& path, const QByteArray& bytes, QString& error) override;
  bool rename(const QString& from, const QString& to, QString& error) override;
  // `cause` of failNext after a failure it made; the real diagnosis otherwise.
  SaveCause diagnose(const QString& folder, qint64 bytes) override;

  // The next `count` times `step` handles a file whose name begins with `fileName` (the
  // staged file of a write; the target of a rename, or the name a file is moved aside
  // to; an empty name matches every file), it fails with `error`, put down to `cause`.
  // A count of 0 ends the failures.
  void failNext(Step step, const QString& fileName, int count = 1,
                const QString& error = QStringLiteral("disk on fire"),
                SaveCause cause = SaveCause::other);
  // The names of the files replaced so far, in order.
  QStringList replaced() const;
  int replacedCount(const QString& fileName) const;

 private:
  bool _shouldFail(Step step, const QString& path, QString& error);

  mutable QMutex _mutex;
  QStringList _replaced;
  Step _failStep = Step::write;
  QString _failName;
  int _failCount = 0;
  QString _failError;
  SaveCause _failCause = SaveCause::other;
  bool _injected = false;  // the latest failure was one of ours
};

// Collects every Qt message while it exists, from any thread.
class MessageCatcher {
 public:
  MessageCatcher();
  ~MessageCatcher();
  MessageCatcher(const MessageCatcher&) = delete;
  MessageCatcher& operator=(const MessageCatcher&) = delete;

  QStringList messages() const;
  // The messages that begin with `prefix`.
  QStringList startingWith(const QString& prefix) const;
};

}  // namespace testsupport
