// Backing a data folder up and restoring it: a realistic history round-trips into an
// empty folder unchanged and into a folder with data of its own as the union of both
// (own word lists by id, mistake notebooks entry by entry); a backup made before the
// word lists and the notebook were carried still restores and leaves them alone; every
// kind of unusable backup is refused without touching a byte; settings (the notebook's
// own among them) come back only when asked; a folder held by a running copy is not
// restored into.

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "engine/mistake_tally.h"
#include "models/moment.h"
#include "services/clock.h"
#include "services/instance_lock.h"
#include "store/app_store.h"
#include "store/backup/backup_document.h"
#include "store/backup/data_backup.h"
#include "store/backup/data_restore.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// The program version written into backups and handed to restores. The "newer" case below sets a
// document's own version to 9.0.0 and its format to 2, so it differs from this one.
const QString kVersion = QStringLiteral("1.1.9");

// Every file below `folder` with its bytes, by relative path.
QMap<QString, QByteArray> snapshot(const QString& folder) {
  // The map is sorted by path, so two snapshots compare equal exactly when the same files hold the
  // same bytes. Hidden files and subfolders count too, which means a leftover lock file or an
  // extra copy under `backups` shows up as a change. Empty folders do not.
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(folder).relativeFilePath(path), readFile(path));
  }
  return files;
}

// Fills `folder` with the history the screenshots use.
void makeHistory(const QString& folder, int records = 0) {
  // The script sits beside the assets folder in the source tree and needs python3 on the path.
  // With `records` at 0 the option is left out and the script picks its own amount.
  QStringList arguments{sourceAssetsPath() + QStringLiteral("/../scripts/make_history.py"), folder};
  if (records > 0)
    arguments << QStringLiteral("--records") << QString::number(records);
  QProcess process;
  process.start(QStringLiteral("python3"), arguments);
  // Also false when python3 could not be started at all, not only after a minute without an end.
  QVERIFY(process.waitForFinished(60000));
  QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
           process.readAllStandardError().constData());
}

// Members are destroyed in reverse order, so the store goes before the clock it was built with.
// Keep the clock declared first.
struct Loaded {
  ManualClock clock;
  std::unique_ptr<AppStore> store;
};

// Opens `folder` as the program would. The pair lives on the heap, so the clock keeps its address
// when the result is returned. Dropping the result closes the store.
std::unique_ptr<Loaded> load(const QString& folder) {
  auto loaded = std::make_unique<Loaded>();
  loaded->store = std::make_unique<AppStore>(loaded->clock, folder);
  loaded->store->load(smallGameCatalog());
  return loaded;
}

// `micros` serves as both id and date: two different times give two different records, and the
// order by date is known from the arguments alone. The other fields are fixed.
PracticeRecord record(qint64 micros, const QString& title) {
  PracticeRecord r;
  r.id = RecordId::fromNumber(micros);
  r.date = micros;
  r.mode = PracticeMode::chinese;
  r.lessonID = QStringLiteral("zh-1");
  r.lessonTitle = title;
  r.speed = 30;
  r.accuracy = 96;
  r.duration = 60;
  r.characters = 30;
  r.errors = 1;
  return r;
}

// Writes what a store would keep in records.json, so a test can lay out a folder by hand,
// duplicates and old versions included, without opening a store on it.
QByteArray recordsFile(const RecordList& records) {
  Json array = Json::array();
  for (const PracticeRecord& r : records) array.push_back(r.toJson());
  return QByteArray::fromStdString(array.dump(2));
}

QByteArray articlesFile(const ArticleList& articles) {
  Json array = Json::array();
  for (const CustomArticle& a : articles) array.push_back(a.toJson());
  return QByteArray::fromStdString(array.dump(2));
}

QByteArray wordListsFile(const WordListList& lists) {
  Json array = Json::array();
  for (const WordList& list : lists) array.push_back(list.toJson());
  return QByteArray::fromStdString(array.dump(2));
}

// Unlike the other files, the notebook is an object and not an array: its setting and its learned
// count stand beside the entries. Entries are written in the order given, which need not be the
// notebook's sorted order.
QByteArray mistakesFile(const MistakeList& entries, int runsToLeave, qint64 learned) {
  Json array = Json::array();
  for (const MistakeEntry& entry : entries) array.push_back(entry.toJson());
  return QByteArray::fromStdString(
      Json{{"runsToLeave", runsToLeave}, {"learned", learned}, {"entries", array}}.dump(2));
}

// Every list made here holds the same single word, so lists differ by id, title and time only. The
// one time given fills both time fields.
WordList wordList(const QString& id, const QString& title, qint64 updatedAt) {
  return {id, title, {GameWord{QStringLiteral("蝴蝶"), QStringLiteral("hudie"), QStringLiteral("hú dié"), true}},
          updatedAt, updatedAt};
}

// Matches on the text alone and returns a copy, so callers may change it freely to build a
// variant. A text that is not there gives a warning and a default entry instead of ending the
// test.
MistakeEntry mistakeOf(const MistakeBook& book, const QString& text) {
  for (const MistakeEntry& entry : book.entries()) {
    if (entry.text == text)
      return entry;
  }
  qWarning() << "no mistake" << text;
  return {};
}

// The file `name` in a backup document.
Json& fileIn(Json& document, const QString& name) {
  // Looks the file up by name, since its position in the array is not fixed by the caller. The
  // reference points into `document`, so an edit through it lands there. A missing name throws
  // because there is no element to refer to.
  for (Json& file : document["files"]) {
    if (file["name"] == name.toStdString())
      return file;
  }
  throw std::runtime_error("no file " + name.toStdString());
}

// Gives a file of a backup document new text with a size and checksum that fit it.
void replaceText(Json& file, const std::string& text) {
  // All three fields must agree, or the backup would be refused for its checksum before its
  // content is ever looked at. The size counts UTF-8 bytes, not characters: "蝶" adds 3.
  file["text"] = text;
  file["size"] = text.size();
  file["sha256"] = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
                       .toHex()
                       .toStdString();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, on one object, so all tests share
// `_temp` and `_clock`. Each test therefore uses folder and file names of its own; reusing a name
// would let one test's data leak into another.
class TestDataBackup : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir _temp;
  // Stamps the backups and is passed to restores into a folder. It is separate from the clock
  // inside each `Loaded`.
  ManualClock _clock;

  // Only builds a path, for files as well as folders; nothing is created.
  QString folder(const QString& name) const { return _temp.filePath(name); }

  // A backup of a fresh history, as a file.
  QString historyBackup(const QString& name) {
    // The source folder takes its name from `name` too, so two calls with different names never
    // mix their histories.
    const QString source = folder(name + QStringLiteral("-source"));
    makeHistory(source);
    const QString file = folder(name + backupformat::kExtension);
    const BackupOutcome outcome = databackup::backUp(source, file, _clock.nowMicros(), kVersion);
    // QVERIFY returns without a value and so does not fit a function that returns a string. A
    // failure is printed here and shows up in the test when the file is read.
    if (!outcome.ok)
      qWarning() << outcome.message;
    return file;
  }

 private Q_SLOTS:
  // Compares the two folders on two levels: first the raw files, then what a store makes of them.
  void aHistoryRestoredIntoAnEmptyFolderIsTheSameData() {
    const QString source = folder(QStringLiteral("history"));
    makeHistory(source);
    // The script has to supply every kind of data file except the settings, which the block below
    // has the store write. A new kind of file added to names() fails here until the script writes
    // it as well.
    for (const QString& name : datafiles::names()) {
      if (name != datafiles::kSettings)
        QVERIFY2(QFile::exists(source + QLatin1Char('/') + name), qPrintable(name));
    }
    // The settings too, so that every kind of file travels.
    {
      auto loaded = load(source);
      loaded->store->setSkinId(QStringLiteral("cute"));
      // The backup reads the folder and not the store, so the changed settings have to be on disk
      // before it is made.
      loaded->store->waitForPendingWrites();
    }
    const QString file = folder(QStringLiteral("history.typeloom-backup"));
    const BackupOutcome made = databackup::backUp(source, file, _clock.nowMicros(), kVersion);
    QVERIFY2(made.ok, qPrintable(made.message));
    QVERIFY(made.message.contains(QStringLiteral("条记录")));
    QVERIFY2(made.message.contains(QStringLiteral("1 个词库、5 个错题")), qPrintable(made.message));
    const BackupDocument document = datarestore::readBackupFile(file);
    // One entry per known kind: nothing was left out of the backup, settings included.
    QCOMPARE(document.data.files.keys().size(), datafiles::names().size());

    const QString target = folder(QStringLiteral("empty"));
    // `true` asks for the settings as well; the comparisons of file names and of store settings
    // below depend on it.
    const RestoreOutcome restored =
        datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    // Every data file comes back byte for byte; nothing else appears beside them (an
    // empty folder has nothing to keep a copy of).
    const QMap<QString, QByteArray> before = snapshot(source);
    const QMap<QString, QByteArray> after = snapshot(target);
    // Names first: this catches both a missing file and an extra one, such as a lock left behind.
    // Only then is each name looked up in both maps.
    QCOMPARE(after.keys(), before.keys());
    for (const QString& name : before.keys()) QCOMPARE(after[name], before[name]);

    auto original = load(source);
    auto copy = load(target);
    // Without this, two stores that had both loaded nothing would pass the comparisons that
    // follow.
    QVERIFY(!copy->store->records().isEmpty());
    QCOMPARE(copy->store->records(), original->store->records());
    QCOMPARE(copy->store->articles(), original->store->articles());
    QCOMPARE(copy->store->writingEntries(), original->store->writingEntries());
    QCOMPARE(copy->store->keyStats(), original->store->keyStats());
    QCOMPARE(copy->store->wordLists().size(), 1);
    QCOMPARE(copy->store->wordLists(), original->store->wordLists());
    QCOMPARE(copy->store->mistakes().entries().size(), 5);
    QCOMPARE(copy->store->mistakes(), original->store->mistakes());
    QCOMPARE(copy->store->settings(), original->store->settings());
  }

  // Restores the same file three times: without settings, with them, and once more with nothing
  // left to do. The first restore covers each way an entry can fall: new, updated, unchanged, and
  // known only here.
  void wordListsAndMistakesMergeWithoutDuplicates() {
    // The backup: the history with a second word list.
    const QString source = folder(QStringLiteral("lists-source"));
    makeHistory(source);
    const WordList second = wordList(QStringLiteral("1700000000000000"), QStringLiteral("第二个词库"), 1'700'000'000'000'000);
    {
      auto loaded = load(source);
      loaded->store->saveWordList(second);
      loaded->store->waitForPendingWrites();
    }
    const QString file = folder(QStringLiteral("lists.typeloom-backup"));
    QVERIFY(databackup::backUp(source, file, _clock.nowMicros(), kVersion).ok);
    const BackupDocument backup = datarestore::readBackupFile(file);
    QCOMPARE(backup.data.wordLists.size(), 2);
    const WordList first = backup.data.wordLists[0];
    // A reference into `backup`, which has to outlive every use of it below.
    const MistakeBook& theirs = backup.data.mistakes;

    // This computer: a list of its own and an older copy of the backup's first one; in
    // its notebook "蝶" counted more often but missed earlier, "静" missed later, "quiet"
    // just as in the backup, and "猫" of its own.
    const QString target = folder(QStringLiteral("lists-target"));
    const WordList own = wordList(QStringLiteral("42"), QStringLiteral("本机词库"), 5'000'000);
    // Same id as the backup's list but one second older (1,000,000 microseconds) and with another
    // title, so the backup's version has to replace it.
    WordList older = first;
    older.title = QStringLiteral("旧的标题");
    older.updatedAt -= 1'000'000;
    // Each side wins something here: the count is 2 higher on this computer, while the last miss
    // is a day (86,400,000,000 microseconds) earlier than in the backup. A merge that took one
    // entry whole would fail one of the checks below.
    MistakeEntry die = mistakeOf(theirs, QStringLiteral("蝶"));
    die.count += 2;
    die.lastMissed -= 86'400'000'000;
    die.cleanRuns = 2;
    die.typedInstead = {QStringLiteral("dia"), QStringLiteral("xie")};
    // The opposite case: the later miss, by one day, is on this computer, and the count of 1 is
    // not to lower the backup's.
    MistakeEntry jing = mistakeOf(theirs, QStringLiteral("静"));
    jing.count = 1;
    jing.lastMissed += 86'400'000'000;
    jing.cleanRuns = 0;
    jing.typedInstead = {QStringLiteral("jign"), QStringLiteral("jinh")};
    const MistakeEntry quiet = mistakeOf(theirs, QStringLiteral("quiet"));
    const MistakeEntry cat{GameScript::chinese, QStringLiteral("猫"), QStringLiteral("māo"), QStringLiteral("mao"),
                           2, jing.lastMissed, 0, {QStringLiteral("mai")}};
    QVERIFY(writeFile(target + QStringLiteral("/word_lists.json"), wordListsFile({own, older})));
    // 5 and 1 are this computer's own setting and learned count. The setting must survive a
    // restore without settings; the learned count must not.
    QVERIFY(writeFile(target + QStringLiteral("/mistakes.json"), mistakesFile({die, jing, quiet, cat}, 5, 1)));

    const RestoreOutcome restored = datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    const RestorePreview& preview = restored.preview;
    // The first two counts describe the backup as a whole, the others what changes here. Of its 5
    // mistakes, "蝶" and "静" are merged, "quiet" is identical and counts as neither, and the
    // remaining 2 are new: 2 + 2 + 1 = 5.
    QCOMPARE(preview.wordLists, 2);
    QCOMPARE(preview.mistakes, 5);
    QCOMPARE(preview.newWordLists, 1);
    QCOMPARE(preview.updatedWordLists, 1);
    QCOMPARE(preview.newMistakes, 2);
    QCOMPARE(preview.updatedMistakes, 2);
    QVERIFY(!preview.mistakeSettingChange);
    // The description holds one line per kind of change, so whole lines are matched and not parts
    // of a longer text.
    const QStringList lines = restoreplan::describeChanges(preview);
    for (const char* line : {"新增 1 个词库", "1 个词库换成备份中较新的版本", "新增 2 个错题", "2 个错题合并备份中的记录"})
      QVERIFY2(lines.contains(QString::fromUtf8(line)), qPrintable(lines.join(QLatin1Char('|'))));

    auto merged = load(target);
    // Lists keep their order, the backup's new ones after them; the later edit wins.
    QCOMPARE(merged->store->wordLists(), (WordListList{own, first, second}));
    const MistakeBook& book = merged->store->mistakes();
    // The 4 entries that were here plus the 2 new ones. An entry is identified by script, text and
    // typed form together, so 6 different keys mean none was doubled.
    QCOMPARE(book.entries().size(), 6);
    QSet<QString> keys;
    for (const MistakeEntry& entry : book.entries()) keys.insert(name(entry.script) + entry.text + entry.typed);
    QCOMPARE(keys.size(), 6);
    // The entries were written to the file in another order of convenience, and the merge adds
    // more; the result still has to follow the notebook's order.
    QVERIFY(std::is_sorted(book.entries().cbegin(), book.entries().cend(), mistakeComesFirst));
    // The larger count, the later miss with its clean-review count, both texts typed
    // instead (the later first, as many as are kept).
    const MistakeEntry& theirsDie = mistakeOf(theirs, QStringLiteral("蝶"));
    const MistakeEntry mergedDie = mistakeOf(book, QStringLiteral("蝶"));
    // The count comes from this computer, the last miss and clean runs from the backup. The typed
    // texts start with the backup's "dei", as its miss is later, followed by the two from here.
    QCOMPARE(mergedDie.count, die.count);
    QCOMPARE(mergedDie.lastMissed, theirsDie.lastMissed);
    QCOMPARE(mergedDie.cleanRuns, theirsDie.cleanRuns);
    QCOMPARE(mergedDie.typedInstead, (QStringList{"dei", "dia", "xie"}));
    const MistakeEntry mergedJing = mistakeOf(book, QStringLiteral("静"));
    // Mirrored: the backup gives the count, this computer the last miss and the 0 clean runs, and
    // its two typed texts come before the backup's "jin".
    QCOMPARE(mergedJing.count, mistakeOf(theirs, QStringLiteral("静")).count);
    QCOMPARE(mergedJing.lastMissed, jing.lastMissed);
    QCOMPARE(mergedJing.cleanRuns, 0);
    QCOMPARE(mergedJing.typedInstead, (QStringList{"jign", "jinh", "jin"}));
    QCOMPARE(mistakeOf(book, QStringLiteral("quiet")), quiet);
    QCOMPARE(mistakeOf(book, QStringLiteral("猫")), cat);
    QCOMPARE(mistakeOf(book, QStringLiteral("zebra")), mistakeOf(theirs, QStringLiteral("zebra")));
    // The backup's number, not a total: adding this computer's 1 would give one more.
    QCOMPARE(book.learned(), theirs.learned());
    // The notebook's own setting stays without the settings.
    QCOMPARE(book.runsToLeave(), 5);
    // Closes the store before the folder is written to again from outside. `book` refers into it
    // and must not be used after this.
    merged.reset();

    // With the settings it comes along, and a third restore changes nothing.
    const RestoreOutcome withSettings = datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY2(withSettings.ok, qPrintable(withSettings.message));
    QVERIFY(withSettings.preview.mistakeSettingChange);
    // The entries were merged by the first restore, so the setting is the notebook's only change
    // left.
    QCOMPARE(withSettings.preview.newMistakes + withSettings.preview.updatedMistakes, 0);
    QVERIFY(restoreplan::describeChanges(withSettings.preview).contains(QStringLiteral("错题本的设置换成备份中的设置")));
    QCOMPARE(load(target)->store->mistakes().runsToLeave(), theirs.runsToLeave());
    // The snapshot covers the `backups` folder as well, so a restore with nothing to do must not
    // leave another copy there either.
    const QMap<QString, QByteArray> before = snapshot(target);
    const RestoreOutcome again = datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY(again.ok);
    QVERIFY(!again.preview.changesAnything());
    QCOMPARE(snapshot(target), before);
  }

  // Builds an older backup by taking things out of a current one, then restores it over a folder
  // that has both files.
  void aBackupWithoutListsOrNotebookStillRestores() {
    // As the first backups were made: neither the two files nor their counts.
    QByteArray bytes = readFile(historyBackup(QStringLiteral("old")));
    Json document = Json::parse(bytes.constBegin(), bytes.constEnd());
    Json& files = document["files"];
    // erase() already returns the next element, so the iterator is advanced only when nothing was
    // removed.
    for (auto it = files.begin(); it != files.end();) {
      if ((*it)["name"] == "word_lists.json" || (*it)["name"] == "mistakes.json")
        it = files.erase(it);
      else
        ++it;
    }
    document["counts"].erase("wordLists");
    document["counts"].erase("mistakes");
    const QString file = folder(QStringLiteral("old-format.typeloom-backup"));
    QVERIFY(writeFile(file, QByteArray::fromStdString(document.dump(2))));
    const BackupDocument read = datarestore::readBackupFile(file);
    // The format number is the same with and without the two files, so the reader has to go by
    // which files are present and not by the number.
    QCOMPARE(read.manifest.formatVersion, 1);
    QVERIFY(!read.data.has(datafiles::kMistakes));

    const QString target = folder(QStringLiteral("old-target"));
    // A short history, so that the full one in the backup still has records to add and the restore
    // really writes something.
    makeHistory(target, 30);
    const QByteArray lists = readFile(target + QStringLiteral("/word_lists.json"));
    const QByteArray notebook = readFile(target + QStringLiteral("/mistakes.json"));
    const RestoreOutcome restored = datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    QVERIFY(restored.preview.newRecords > 0);
    // Settings were asked for, but a backup without a notebook has no notebook setting to bring.
    QVERIFY(!restored.preview.mistakeSettingChange);
    // Compared as bytes: the files may not even be rewritten in another layout.
    QCOMPARE(readFile(target + QStringLiteral("/word_lists.json")), lists);
    QCOMPARE(readFile(target + QStringLiteral("/mistakes.json")), notebook);
  }

  void aBackupMergesIntoOtherDataWithoutDuplicates() {
    const QString file = historyBackup(QStringLiteral("merge"));
    const BackupDocument backup = datarestore::readBackupFile(file);
    const RecordList theirs = backup.data.records;
    // The fourth record is used below as the shared one, and it has to be distinct from the first
    // and the last.
    QVERIFY(theirs.size() > 10);

    // This computer: two runs of its own, one of them newer than the whole backup, and
    // one run that is also in the backup; an article of its own and an older copy of
    // one the backup has.
    const QString target = folder(QStringLiteral("merge-target"));
    // Records run from newest to oldest, so first() plus a minute is newer than the whole backup
    // and last() minus a minute is older. The merge has to place these at the two ends.
    const PracticeRecord newest = record(theirs.first().date + 60'000'000, QStringLiteral("本机最新"));
    const PracticeRecord oldest = record(theirs.last().date - 60'000'000, QStringLiteral("本机最早"));
    const RecordList ours{newest, theirs[3], oldest};
    CustomArticle own{QStringLiteral("42"), QStringLiteral("本机的文章"), QStringLiteral("春眠不觉晓"), 1, 1};
    // Same id as the backup's first article, with other text and a time one second earlier, so it
    // has to give way.
    CustomArticle older = backup.data.articles.first();
    older.text = QStringLiteral("旧的内容");
    older.updatedAt -= 1'000'000;
    QVERIFY(writeFile(target + QStringLiteral("/records.json"), recordsFile(ours)));
    QVERIFY(writeFile(target + QStringLiteral("/articles.json"), articlesFile({own, older})));

    const RestoreOutcome restored =
        datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
    QVERIFY2(restored.ok, qPrintable(restored.message));
    // One of the backup's records is already here. With 40 in the backup, 39 would be new and the
    // merged list would hold 40 + 2 = 42.
    QCOMPARE(restored.preview.newRecords, int(theirs.size() - 1));
    QCOMPARE(restored.preview.updatedArticles, 1);

    auto merged = load(target);
    const RecordList& records = merged->store->records();
    QCOMPARE(records.size(), theirs.size() + 2);
    QSet<QString> ids;
    for (const PracticeRecord& r : records) ids.insert(r.id.toString());
    QCOMPARE(ids.size(), records.size());
    QCOMPARE(records.first(), newest);
    QCOMPARE(records.last(), oldest);
    // Newest first; records with the same date are accepted in either order.
    QVERIFY(std::is_sorted(records.cbegin(), records.cend(),
                           [](const auto& a, const auto& b) { return a.date > b.date; }));
    // Articles keep their order, the backup's new ones after them; the later edit wins.
    const ArticleList& articles = merged->store->articles();
    QCOMPARE(articles.size(), backup.data.articles.size() + 1);
    // The article of this computer keeps its place, and the backup's newer version takes the place
    // of the older copy instead of going to the end.
    QCOMPARE(articles[0], own);
    QCOMPARE(articles[1], backup.data.articles.first());
    // What was here before is kept in the copies folder.
    const QStringList copies = QDir(target + QStringLiteral("/backups")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    const BackupDocument copy = datarestore::readBackupFile(target + QStringLiteral("/backups/") + copies[0]);
    // The copy holds the state from before the merge, old article text included, and is itself a
    // backup that can be read like any other.
    QCOMPARE(copy.data.records, ours);
    QCOMPARE(copy.data.articles, (ArticleList{own, older}));

    // Restoring the same backup again changes nothing at all.
    const QMap<QString, QByteArray> before = snapshot(target);
    // `records` and `articles` refer into this store, so nothing below may use them.
    merged.reset();
    const RestoreOutcome again = datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
    QVERIFY(again.ok);
    QVERIFY(!again.preview.changesAnything());
    // The copies folder is part of the comparison: a second copy would show up here.
    QCOMPARE(snapshot(target), before);
  }

  // `damage` selects the branch in the test and is part of its file names, so it must be unique
  // and fit for a path. `message` is a piece of the expected refusal, which makes sure the backup
  // fails for the intended reason. Apart from "missing", a word without a branch leaves the backup
  // whole, so the restore succeeds and the row fails.
  void anUnusableBackupIsRefusedAndChangesNothing_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("cut short") << "truncate" << "不完整";
    QTest::newRow("a file's text changed") << "tamper-text" << "校验不符";
    QTest::newRow("a count changed") << "tamper-count" << "清单与内容不符";
    QTest::newRow("a record made unreadable, checksum updated") << "bad-record" << "无法读取";
    QTest::newRow("a newer format") << "newer" << "较新版本";
    QTest::newRow("a records file, not a backup") << "foreign-json" << "不是键织的备份";
    QTest::newRow("an image") << "foreign-binary" << "不是键织的备份";
    QTest::newRow("an empty file") << "empty" << "不是键织的备份";
    QTest::newRow("no file there") << "missing" << "无法打开备份文件";
    QTest::newRow("the notebook's text changed") << "tamper-mistakes" << "校验不符";
    QTest::newRow("a mistake made unreadable, checksum updated") << "bad-mistake" << "无法读取";
    QTest::newRow("a mistake listed twice, checksum updated") << "twice-mistake" << "无法读取";
    QTest::newRow("a word list made unreadable, checksum updated") << "bad-word-list" << "无法读取";
    QTest::newRow("the notebook's count left out") << "no-mistakes-count" << "清单与内容不符";
    QTest::newRow("a word list count changed") << "tamper-word-lists-count" << "清单与内容不符";
    QTest::newRow("a file of a kind this version does not know") << "unknown-file" << "不认识";
  }

  void anUnusableBackupIsRefusedAndChangesNothing() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    const QString good = historyBackup(QStringLiteral("refuse-") + damage);
    QByteArray bytes = readFile(good);
    Json document = Json::parse(bytes.constBegin(), bytes.constEnd());
    // Turns the changed document back into bytes. Branches that edit `document` have to call it,
    // or the file written is the good one; branches that set `bytes` directly must not.
    const auto rewrite = [&] { bytes = QByteArray::fromStdString(document.dump(2)); };
    // Refers into the document. The check of its name keeps the edits below from hitting another
    // file should the order change.
    Json& records = document["files"][0];
    QCOMPARE(records["name"], "records.json");
    if (damage == QLatin1String("truncate")) {
      bytes.truncate(bytes.size() / 2);
    } else if (damage == QLatin1String("tamper-text")) {
      std::string text = records["text"];
      // The text searched for is 9 characters long, so the digit lands right before the number: 30
      // becomes 130. The JSON stays valid and only the checksum, left as it was, gives the change
      // away.
      text.insert(text.find("\"speed\": ") + 9, "1");
      records["text"] = text;
      rewrite();
    } else if (damage == QLatin1String("tamper-count")) {
      // The texts and checksums are untouched; only the number in the manifest no longer fits.
      document["counts"]["records"] = document["counts"]["records"].get<int>() + 1;
      rewrite();
    } else if (damage == QLatin1String("bad-record")) {
      std::string text = records["text"];
      // Puts an x in front of the first mode's name, giving a value that is no mode. The length
      // and checksum are then made to fit, so the refusal has to come from reading the record
      // itself.
      text.replace(text.find("\"mode\": \""), 9, "\"mode\": \"x");
      records["text"] = text;
      records["size"] = text.size();
      const QByteArray content = QByteArray::fromStdString(text);
      records["sha256"] = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().toStdString();
      rewrite();
    } else if (damage == QLatin1String("newer")) {
      // The files stay intact and readable; the format number alone has to be enough for the
      // refusal.
      document["formatVersion"] = 2;
      document["programVersion"] = "9.0.0";
      rewrite();
    } else if (damage == QLatin1String("foreign-json")) {
      // Valid JSON, but the bare array of records without the document around it.
      bytes = QByteArray::fromStdString(records["text"].get<std::string>());
    } else if (damage == QLatin1String("foreign-binary")) {
      // The length is given because the data contains zero bytes, at the first of which a plain C
      // string would end: 8 bytes of PNG signature, 4 of chunk length, 4 of chunk name.
      bytes = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    } else if (damage == QLatin1String("empty")) {
      bytes.clear();
    } else if (damage == QLatin1String("tamper-mistakes")) {
      Json& mistakes = fileIn(document, QStringLiteral("mistakes.json"));
      std::string text = mistakes["text"];
      text.insert(text.find("\"count\": ") + 9, "1");
      mistakes["text"] = text;
      rewrite();
    } else if (damage == QLatin1String("bad-mistake")) {
      Json& mistakes = fileIn(document, QStringLiteral("mistakes.json"));
      std::string text = mistakes["text"];
      text.replace(text.find("\"script\": \""), 11, "\"script\": \"x");
      replaceText(mistakes, text);
      rewrite();
    } else if (damage == QLatin1String("twice-mistake")) {
      Json& mistakes = fileIn(document, QStringLiteral("mistakes.json"));
      // Parsed and written again instead of edited as text, as a whole entry is copied. The count
      // is raised along with it, from 5 to 6, so that only the repeated entry is left to object
      // to.
      Json notebook = Json::parse(mistakes["text"].get<std::string>());
      notebook["entries"].push_back(notebook["entries"][0]);
      replaceText(mistakes, notebook.dump(2));
      document["counts"]["mistakes"] = notebook["entries"].size();
      rewrite();
    } else if (damage == QLatin1String("bad-word-list")) {
      Json& lists = fileIn(document, QStringLiteral("word_lists.json"));
      std::string text = lists["text"];
      // Still valid JSON, but a string where a boolean belongs.
      text.replace(text.find("\"isChinese\": true"), 17, "\"isChinese\": \"yes\"");
      replaceText(lists, text);
      rewrite();
    } else if (damage == QLatin1String("no-mistakes-count")) {
      // The notebook itself is still in the backup. A missing count is accepted only when its file
      // is missing as well, as in the older backups.
      document["counts"].erase("mistakes");
      rewrite();
    } else if (damage == QLatin1String("tamper-word-lists-count")) {
      document["counts"]["wordLists"] = 0;
      rewrite();
    } else if (damage == QLatin1String("unknown-file")) {
      // Copied first, because push_back may move the array's elements and leave `records` pointing
      // at nothing. The copy's size and checksum are right, so only its name is unknown.
      Json extra = records;
      extra["name"] = "goals.json";
      document["files"].push_back(extra);
      rewrite();
    }
    const QString file = folder(QStringLiteral("damaged-") + damage + backupformat::kExtension);
    // For "missing" the path is used without a file behind it.
    if (damage != QLatin1String("missing"))
      QVERIFY(writeFile(file, bytes));

    const QString target = folder(QStringLiteral("refuse-target-") + damage);
    makeHistory(target, 30);
    // Taken just before the attempt and compared after it, so a refusal that had already written a
    // file, a copy or a lock would be noticed.
    const QMap<QString, QByteArray> before = snapshot(target);
    const RestoreOutcome outcome = datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
    QCOMPARE(snapshot(target), before);
  }

  void settingsComeBackOnlyWhenAskedFor() {
    const QString source = folder(QStringLiteral("settings-source"));
    {
      auto loaded = load(source);
      loaded->store->setSkinId(QStringLiteral("cute"));
      loaded->store->setAppearanceMode(AppearanceMode::dark);
      // Gives the backup something besides settings, so the restore without them still has work to
      // do and can be seen to have done it.
      loaded->store->saveArticle({QStringLiteral("7"), QStringLiteral("题"), QStringLiteral("文"), 5, 5});
      loaded->store->waitForPendingWrites();
    }
    const QString file = folder(QStringLiteral("settings.typeloom-backup"));
    QVERIFY(databackup::backUp(source, file, _clock.nowMicros(), kVersion).ok);

    const QString target = folder(QStringLiteral("settings-target"));
    {
      auto loaded = load(target);
      // Makes the target write a settings file that differs from the backup's in sound, skin and
      // appearance.
      loaded->store->setSoundEnabled(false);
      loaded->store->waitForPendingWrites();
    }
    const QByteArray ownSettings = readFile(target + QStringLiteral("/settings.json"));
    const RestoreOutcome without = datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
    QVERIFY(without.ok);
    QVERIFY(!without.preview.settingsChange);
    QCOMPARE(readFile(target + QStringLiteral("/settings.json")), ownSettings);
    // The article arrived although the settings stayed behind.
    QCOMPARE(load(target)->store->articles().size(), 1);

    const RestoreOutcome with = datarestore::restoreIntoFolder(target, file, true, _clock, kVersion);
    QVERIFY(with.ok);
    QVERIFY(with.preview.settingsChange);
    auto restored = load(target);
    QCOMPARE(restored->store->skinId(), QStringLiteral("cute"));
    QCOMPARE(restored->store->appearanceMode(), QStringLiteral("dark"));
    // Sound was off here and was never changed in the source: the settings are replaced as a
    // whole, not merged value by value.
    QVERIFY(restored->store->soundEnabled());
  }

  void aFolderInUseIsNotRestoredInto() {
    const QString file = historyBackup(QStringLiteral("locked"));
    const QString target = folder(QStringLiteral("locked-target"));
    makeHistory(target, 20);
    const QMap<QString, QByteArray> before = snapshot(target);
    {
      // Holds the folder as a running program would; the lock is released at the end of the block.
      InstanceLock running(target);
      QVERIFY(running.tryLock());
      const RestoreOutcome outcome = datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
      QVERIFY(!outcome.ok);
      QVERIFY2(outcome.message.contains(QStringLiteral("正在使用")), qPrintable(outcome.message));
    }
    // Taken once the lock is released, so that its own file does not count as a change.
    QMap<QString, QByteArray> after = snapshot(target);
    QCOMPARE(after, before);

    // A lock left by a copy that is gone does not stand in the way.
    QVERIFY(writeFile(target + QLatin1Char('/') + InstanceLock::fileName(),
                      "999999\ntypeloom\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
    // The lock file just written names process 999999 and this machine. The host name has to be
    // the real one, since a process number can be looked up only on the machine it belongs to.
    const RestoreOutcome outcome = datarestore::restoreIntoFolder(target, file, false, _clock, kVersion);
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    // Neither the old lock nor one taken for the restore may remain, or the next start would find
    // it.
    QVERIFY(!QFile::exists(target + QLatin1Char('/') + InstanceLock::fileName()));
  }

  // Restores into an open store instead of a folder: the data in memory, the session's state and
  // the files all have to end up in agreement.
  void theRunningStoreTakesARestoreOver() {
    const QString file = historyBackup(QStringLiteral("store"));
    const BackupDocument backup = datarestore::readBackupFile(file);
    const QString target = folder(QStringLiteral("store-target"));
    auto loaded = load(target);
    AppStore& store = *loaded->store;
    // One second newer than anything in the backup, so this computer's runs stay at the head of
    // the merged list.
    const PracticeRecord own = record(backup.data.records.first().date + 1'000'000, QStringLiteral("本机"));
    store.addRecord(own);
    const WritingEntry entry = store.createWritingEntry();
    const WordList ownList = wordList(QStringLiteral("42"), QStringLiteral("本机词库"), 5'000'000);
    store.saveWordList(ownList);
    MistakeTally missed;
    missed.miss(0, {GameScript::english, QStringLiteral("cat"), QStringLiteral("cat")}, QString(), QStringLiteral("cax"));
    // Dated one microsecond after `own`, which makes it the first record and `own` the second; the
    // index 1 below relies on that. The tally passed along puts "cat" into the notebook.
    store.addRecord(record(own.date + 1, QStringLiteral("本机")), missed);
    // A review started before the restore keeps its lesson.
    store.startMistakeReview(GameScript::english);
    // Created after the preparations, whose own signals would otherwise be counted too.
    QSignalSpy changed(&store, &AppStore::changed);

    const RestoreOutcome outcome =
        datarestore::restoreIntoStore(store, backup, false, kVersion);
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    // One signal for the whole restore, although records, articles, lists and the notebook all
    // change: listeners never see a half-merged state announced.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.records().size(), backup.data.records.size() + 2);
    QCOMPARE(store.records()[1], own);
    QCOMPARE(store.wordLists(), (WordListList{ownList} + backup.data.wordLists));
    QCOMPARE(store.mistakes().entries().size(), backup.data.mistakes.entries().size() + 1);
    // Still just "cat", although the merged notebook has more entries by now.
    QCOMPARE(store.mistakes().reviewEntries(GameScript::english).size(), 1);
    QCOMPARE(store.writingEntries().size(), backup.data.writingEntries.size() + 1);
    // The entry that was open stays the open one after the backup's entries have joined it.
    QCOMPARE(store.writingEntryID(), entry.id);
    // The two runs added here brought no key statistics, so the merged ones equal the backup's.
    QCOMPARE(store.keyStats(), backup.data.keyStats);
    QVERIFY(store.saveHealth().isHealthy());

    // The files say the same once written, and a later run lands on top of them.
    const PracticeRecord later = record(own.date + 1'000'000, QStringLiteral("之后"));
    store.addRecord(later);
    // The second store reads the files, so the first has to finish writing them.
    store.waitForPendingWrites();
    auto reloaded = load(target);
    QCOMPARE(reloaded->store->records(), store.records());
    QCOMPARE(reloaded->store->articles(), store.articles());
    QCOMPARE(reloaded->store->keyStats(), store.keyStats());
    QCOMPARE(reloaded->store->wordLists(), store.wordLists());
    QCOMPARE(reloaded->store->mistakes().entries(), store.mistakes().entries());
    // The copy made first holds the run and the entry that were here.
    const QStringList copies = QDir(target + QStringLiteral("/backups")).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    const BackupDocument copy =
        datarestore::readBackupFile(target + QStringLiteral("/backups/") + copies[0]);
    // The two runs from before the restore. `later` is not among them, and adding it made no
    // further copy.
    QCOMPARE(copy.data.records.size(), 2);
    QCOMPARE(copy.data.writingEntries.size(), 1);
    QCOMPARE(copy.data.wordLists, WordListList{ownList});
    QCOMPARE(copy.data.mistakes.entries().size(), 1);
  }
};

// Runs without a GUI application, as only data is tested. The moc include has to follow because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDataBackup)
#include "test_data_backup.moc"
