// The mistake notebook in the store: a finished run's misses are added or counted
// again, in the notebook's order; clean runs of the review lesson let an entry go after
// the chosen number; deleting, marking as known and clearing; "mistakes.json" reads back
// to the same notebook, and an unreadable one is kept aside while the notebook starts
// afresh.

#include <QtTest>

#include <memory>

#include "engine/key_tally.h"
#include "engine/mistake_tally.h"
#include "models/record.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "store/mistake_book.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

const QString kFile = QStringLiteral("mistakes.json");

// A key is the script, the text shown and what has to be typed for it: pinyin without tone marks
// for Chinese, the word itself for English.
const MistakeKey kJing{GameScript::chinese, QStringLiteral("静"), QStringLiteral("jing")};
const MistakeKey kXin{GameScript::chinese, QStringLiteral("心"), QStringLiteral("xin")};
const MistakeKey kCat{GameScript::english, QStringLiteral("cat"), QStringLiteral("cat")};

// The store is declared last, and so destroyed first, because it uses the clock, the file system
// and the folder until it has closed.
struct Harness {
  QTemporaryDir temp;
  ManualClock clock;
  RecordingFileSystem fileSystem;
  std::unique_ptr<AppStore> store;

  QString folder() const { return temp.filePath(QStringLiteral("Typeloom")); }
  QString file(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  // On a second call the new store is built, the old one is closed by the assignment, and only
  // then does the new one load. Queued writes of the old store are therefore on the disk before
  // they are read. References to the old store or its notebook dangle afterwards.
  AppStore& load() {
    store = std::make_unique<AppStore>(clock, folder(), &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  // Each run ends 60 seconds after the one before, which gives the notebook distinct times to
  // order its entries by. The default lesson is an ordinary one, not the review.
  PracticeRecord record(const QString& lessonID = QStringLiteral("zh-greetings"),
                        PracticeMode mode = PracticeMode::chinese) {
    clock.advanceSeconds(60);
    return PracticeRecord::make(clock, mode, lessonID, QStringLiteral("课"), 30, 20, 18, 2);
  }
};

// Every pair takes the next occurrence number, so a key listed twice stands for two places in the
// text and counts twice. English keys pass an empty string where Chinese ones pass their pinyin.
MistakeTally missing(std::initializer_list<std::pair<MistakeKey, QString>> misses) {
  MistakeTally run;
  int occurrence = 0;
  for (const auto& [key, instead] : misses) {
    run.miss(occurrence++, key, key.script == GameScript::chinese ? key.typed : QString(), instead);
  }
  return run;
}

QStringList textsOf(const MistakeList& entries) {
  QStringList texts;
  for (const MistakeEntry& entry : entries) texts << entry.text;
  return texts;
}

}  // namespace

class TestStoreMistakes : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // After two runs all counts are 1 and 心, missed last, leads. The third run adds two to 静, whose
  // 3 then puts it ahead of 心 although both other entries keep their order.
  void runsAddAndCountInTheNotebooksOrder() {
    Harness h;
    AppStore& store = h.load();
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jim"}, {kCat, "cax"}}));
    const qint64 firstRun = h.clock.nowMicros();
    store.addRecord(h.record(), KeyTally(), missing({{kXin, "xn"}}));
    // Equal counts: the latest miss first.
    QCOMPARE(textsOf(store.mistakes().entries()), (QStringList{"心", "静", "cat"}));

    QSignalSpy changes(&store, &AppStore::changed);
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jig"}, {kJing, "jim"}}));
    QCOMPARE(changes.size(), 1);  // the record and the notebook: one notification
    QCOMPARE(textsOf(store.mistakes().entries()), (QStringList{"静", "心", "cat"}));
    const MistakeEntry& jing = store.mistakes().entries().first();
    QCOMPARE(jing.count, 3);  // two places of the last run, one of the first
    // "jim" was typed in the first run and again in the third but is listed once: the list holds
    // different slips, not each slip.
    QCOMPARE(jing.typedInstead, (QStringList{"jim", "jig"}));
    QVERIFY(jing.lastMissed > firstRun);
    QCOMPARE(textsOf(store.mistakes().entriesOf(GameScript::english)), QStringList{"cat"});
  }

  // The test starts from the default of three clean runs. 静 goes 1, 2, 3 and leaves as learned; 心
  // goes 1, back to 0 at the slip, then 1.
  void cleanReviewRunsLetAnEntryGo() {
    Harness h;
    AppStore& store = h.load();
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jim"}, {kXin, "xn"}}));
    store.startMistakeReview(GameScript::chinese);
    // The lesson id is what makes a run a review. An empty tally means that nothing was mistyped,
    // which is a clean run for each entry under review.
    const auto review = [&](MistakeTally run) {
      store.addRecord(h.record(kMistakeReviewChineseID), KeyTally(), run);
    };
    review(MistakeTally());
    review(missing({{kXin, "xm"}}));  // a slip in review starts 心 over
    QCOMPARE(store.mistakes().find(kJing)->cleanRuns, 2);
    QCOMPARE(store.mistakes().find(kXin)->cleanRuns, 0);
    // A slip in review does two things: it sets the clean runs to 0 and counts as a further miss,
    // here 1 + 1.
    QCOMPARE(store.mistakes().find(kXin)->count, 2);
    review(MistakeTally());
    QVERIFY(store.mistakes().find(kJing) == nullptr);
    QCOMPARE(store.mistakes().learned(), 1);
    QCOMPARE(store.mistakes().find(kXin)->cleanRuns, 1);
    // An ordinary lesson typed cleanly counts nothing toward leaving.
    store.addRecord(h.record(), KeyTally(), MistakeTally());
    QCOMPARE(store.mistakes().find(kXin)->cleanRuns, 1);

    // The number is the learner's: held to 1 … 5, and one clean run is then enough.
    store.setMistakeRunsToLeave(0);
    QCOMPARE(store.mistakes().runsToLeave(), 1);
    store.setMistakeRunsToLeave(9);
    QCOMPARE(store.mistakes().runsToLeave(), 5);
    store.setMistakeRunsToLeave(1);
    review(MistakeTally());
    QVERIFY(store.mistakes().isEmpty());
  }

  // Three ways to remove entries, told apart by the learned number: marking as known raises it,
  // deleting does not, and clearing leaves it as it was.
  void deleteMarkKnownAndClear() {
    Harness h;
    AppStore& store = h.load();
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jim"}, {kXin, "xn"}, {kCat, "ct"}}));
    QSignalSpy changes(&store, &AppStore::changed);
    store.deleteMistake(kJing);
    QVERIFY(store.mistakes().find(kJing) == nullptr);
    QCOMPARE(store.mistakes().learned(), 0);  // a slip deleted was never learned
    store.markMistakeKnown(kXin);
    QCOMPARE(store.mistakes().learned(), 1);
    store.deleteMistake(kJing);  // nothing left to delete: no change, no notification
    QCOMPARE(changes.size(), 2);
    store.clearMistakes();
    QVERIFY(store.mistakes().isEmpty());
    QCOMPARE(store.mistakes().learned(), 1);
    QCOMPARE(changes.size(), 3);
    store.waitForPendingWrites();
    // The emptied notebook must have been saved too, or the old entries would return at the next
    // start.
    QVERIFY(h.load().mistakes().isEmpty());
  }

  void theFileReadsBackToTheSameNotebook() {
    Harness h;
    AppStore& store = h.load();
    store.waitForPendingWrites();
    QVERIFY(!QFile::exists(h.file(kFile)));  // nothing mistyped, nothing written
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jim"}, {kCat, "cax"}}));
    store.setMistakeRunsToLeave(4);
    // 心 is not used here; cat leaves as known, which makes the learned number 1 and leaves 静 as
    // the only entry, at index 0 of the file.
    store.markMistakeKnown(kCat);
    store.waitForPendingWrites();
    const Json file = Json::parse(readFile(h.file(kFile)).toStdString());
    QCOMPARE(file["runsToLeave"].get<int>(), 4);
    QCOMPARE(file["learned"].get<int>(), 1);
    const Json& entry = file["entries"][0];
    QCOMPARE(QString::fromStdString(entry["text"].get<std::string>()), QStringLiteral("静"));
    QCOMPARE(QString::fromStdString(entry["typed"].get<std::string>()), QStringLiteral("jing"));
    QCOMPARE(QString::fromStdString(entry["script"].get<std::string>()), QStringLiteral("chinese"));
    // A copy, because load() below destroys the store that `store` refers to.
    const MistakeBook written = store.mistakes();
    MessageCatcher messages;
    QCOMPARE(h.load().mistakes(), written);
    QVERIFY(messages.startingWith(QStringLiteral("无法读取")).isEmpty());
  }

  void unreadableFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("content");
    // A valid entry which the rows below spoil in one respect each. They wrap it in a new
    // QByteArray before calling replace, which works in place, so the following rows still get it
    // intact.
    const QByteArray entry =
        R"({"script": "chinese", "text": "静", "pinyin": "jìng", "typed": "jing", "count": 1,
            "lastMissed": "2026-03-01T08:00:00.000", "cleanRuns": 0, "typedInstead": []})";
    QTest::newRow("not json") << QByteArray("{\"entries\": [");
    QTest::newRow("an array") << QByteArray("[]");
    QTest::newRow("entries missing") << QByteArray(R"({"runsToLeave": 3, "learned": 0})");
    QTest::newRow("an unknown script") << QByteArray(R"({"runsToLeave": 3, "learned": 0, "entries": [)" +
                                                     QByteArray(entry).replace("\"chinese\"", "\"latin\"") + "]}");
    QTest::newRow("a count of zero") << QByteArray(R"({"runsToLeave": 3, "learned": 0, "entries": [)" +
                                                   QByteArray(entry).replace("\"count\": 1", "\"count\": 0") + "]}");
    // Two entries with the same key make the whole file unreadable; they are not merged, nor is
    // one of them dropped.
    QTest::newRow("an entry listed twice")
        << QByteArray(R"({"runsToLeave": 3, "learned": 0, "entries": [)" + entry + ", " + entry + "]}");
  }
  void unreadableFileIsKeptAside() {
    QFETCH(QByteArray, content);
    Harness h;
    QVERIFY(writeFile(h.file(kFile), content));
    MessageCatcher messages;
    AppStore& store = h.load();
    QCOMPARE(messages.startingWith(QStringLiteral("无法读取 mistakes.json：")).size(), 1);
    QVERIFY(store.mistakes().isEmpty());

    // The first miss after the failed reading starts a new file, while the old content must
    // remain, byte for byte, under the kept name.
    store.addRecord(h.record(), KeyTally(), missing({{kJing, "jim"}}));
    store.waitForPendingWrites();
    const QStringList kept =
        QDir(h.folder()).entryList({kFile + QStringLiteral(".unreadable-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(h.file(kept[0])), content);
    // One entry: the new notebook is read back, and nothing from the file set aside comes into it.
    QCOMPARE(h.load().mistakes().entries().size(), 1);
  }
};

QTEST_MAIN(TestStoreMistakes)
#include "test_store_mistakes.moc"
