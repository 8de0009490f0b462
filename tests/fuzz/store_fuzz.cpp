/*
 * Runs a store file through a full round trip: the input is written to the data folder, a first
 * store loads and rewrites it, and a second store loads the result for comparison. takeMessages()
 * is drained after each stage so that a diagnostic is charged to the stage that caused it, which
 * ties the checks to this order. Inputs share one temporary folder, emptied at the start of each
 * run.
 */
#include "store_fuzz.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "fuzz_support.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/store_file_system.h"

namespace fuzzsupport {
namespace {

// Writes completely but skips the flush to the disk, which only costs time here.
class QuickFileSystem final : public StoreFileSystem {
 public:
  bool writeDurably(const QString& path, const QByteArray& bytes, QString& error) override {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
      // A short write counts as a failure as well, not just a failed open.
      error = file.errorString();
      return false;
    }
    return true;
  }
};

const QStringList kDiagnostics = {QStringLiteral("无法读取 "), QStringLiteral("无法打开"),
                                  QStringLiteral("无法保存 "), QStringLiteral("旧版数据")};

const QString& dataFolder() {
  static QTemporaryDir root;
  static const QString folder = root.filePath(QStringLiteral("Typeloom"));
  return folder;
}

QStringList folderEntries() {
  // Hidden entries must be listed, or the check for names starting with ".save-" would miss them
  // on systems where a leading dot hides a file.
  return QDir(dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

void fuzzStoreFile(const QString& fileName, const QByteArray& bytes,
                   const std::function<void(AppStore&)>& resave,
                   const std::function<bool(const AppStore& first, const AppStore& second)>& same) {
  const QString& folder = dataFolder();
  // Leftovers of the previous input would otherwise be loaded as well, and an older ".unreadable-"
  // copy would upset the count of exactly one below.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  {
    // The inner scope closes the file, and so flushes it, before the store reads it.
    QFile file(folder + QLatin1Char('/') + fileName);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), fileName);
  }
  takeMessages({});

  ManualClock clock;
  QuickFileSystem fileSystem;
  auto first = std::make_unique<AppStore>(clock, folder, &fileSystem);
  first->load(contentCatalog());
  const QStringList firstDiagnostics = takeMessages(kDiagnostics);
  // The folder holds a single file, so one complaint is the most a start may print.
  FUZZ_CHECK(firstDiagnostics.size() <= 1, firstDiagnostics.join(u'\n'));
  const bool unreadable = !firstDiagnostics.isEmpty();
  FUZZ_CHECK(!unreadable || firstDiagnostics[0].startsWith(QStringLiteral("无法读取 ") + fileName),
             firstDiagnostics.join(u'\n'));

  resave(*first);
  // Saving may still be under way on the writer thread; the messages and the folder are only worth
  // checking once it is done.
  first->waitForPendingWrites();
  const QStringList saveDiagnostics = takeMessages(kDiagnostics);
  for (const QString& message : saveDiagnostics) {
    // Moving the unreadable file aside is announced; nothing else may be said.
    FUZZ_CHECK(unreadable && message.contains(QStringLiteral(".unreadable-")), message);
  }
  for (const QString& name : folderEntries())
    FUZZ_CHECK(!name.startsWith(QStringLiteral(".save-")), name);

  if (unreadable) {
    const QStringList aside =
        QDir(folder).entryList({fileName + QStringLiteral(".unreadable-*")}, QDir::Files);
    FUZZ_CHECK(aside.size() == 1, folderEntries().join(u' '));
    QFile kept(folder + QLatin1Char('/') + aside[0]);
    FUZZ_CHECK(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes, aside[0]);
  }

  auto second = std::make_unique<AppStore>(clock, folder, &fileSystem);
  second->load(contentCatalog());
  const QStringList secondDiagnostics = takeMessages(kDiagnostics);
  // This holds for an unreadable input too, since the rewrite has replaced it by then.
  FUZZ_CHECK(secondDiagnostics.isEmpty(), secondDiagnostics.join(u'\n'));
  FUZZ_CHECK(same(*first, *second), QString::fromUtf8(bytes.left(2000)));
}

}  // namespace fuzzsupport
