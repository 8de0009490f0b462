// Custom articles and writing entries: their files, derived texts and the store's
// operations on them, including which entry is the active one.

#include <QtTest>

#include "models/moment.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/store_fixture.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// Tests articles and writing entries through AppStore, on a temporary directory with a clock that
// moves only when told to and a file system that records which files were replaced. A test opens a
// store, changes it, waits for the pending writes and then looks at the lists, the files or the
// record of writes. Calling open() again on the same directory plays the part of a restart, and
// references to the earlier store are dead from then on. The previews and counts are checked on
// bare values, without a store.
struct Harness {
  QTemporaryDir temp;
  // A fixed start makes ids and time stamps predictable, so whole files can be compared as text.
  ManualClock clock{localMoment(QDate(2026, 12, 15), QTime(9, 0))};
  // Shared by all stores of one harness, so the record runs on across a restart.
  RecordingFileSystem fileSystem;
  // Declared last and so destroyed first, while the clock and the file system it points to still
  // exist.
  std::unique_ptr<AppStore> store;

  AppStore& open() {
    // Ends the old store before the new one reads the directory. Assignment alone would build the
    // new store while the old one was still alive.
    store.reset();
    store = std::make_unique<AppStore>(clock, temp.path(), &fileSystem);
    store->load(smallGameCatalog());
    return *store;
  }
  QByteArray file(const QString& name) { return readFile(temp.filePath(name)); }
  // Keeps the order of the list, so that comparing ids also checks positions.
  QStringList ids(const WritingEntryList& entries) {
    QStringList result;
    for (const WritingEntry& e : entries) result.append(e.id);
    return result;
  }
  QStringList ids(const ArticleList& articles) {
    QStringList result;
    for (const CustomArticle& a : articles) result.append(a.id);
    return result;
  }
};

// Creation and update time start out equal, so a later difference comes from copyWith().
CustomArticle article(const char* id, const char* title, qint64 at) {
  return CustomArticle{id, QString::fromUtf8(title), QStringLiteral("春眠不觉晓"), at, at};
}

}  // namespace

class StoreTextsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Saving an unknown id appends the article, and saving a known id replaces it where it stands.
  void articlesKeepTheirPlaces() {
    Harness h;
    AppStore& store = h.open();
    QSignalSpy changed(&store, &AppStore::changed);
    const qint64 now = h.clock.nowMicros();
    store.saveArticle(article("1", "一", now));
    store.saveArticle(article("2", "二", now));
    store.saveArticle(article("3", "三", now));
    // Five microseconds later is enough to show in the file: updatedAt gets six decimals,
    // ".000005", while whole milliseconds are written with three.
    store.saveArticle(article("1", "一", now).copyWith("改过", "新的\n正文", now + 5));
    QCOMPARE(h.ids(store.articles()), QStringList({"1", "2", "3"}));
    QCOMPARE(store.articles()[0].title, QStringLiteral("改过"));
    store.deleteArticle("2");
    store.deleteArticle("nothing");
    // Four saves and two deletions. Deleting an id that does not exist notifies too.
    QCOMPARE(changed.count(), 6);
    store.waitForPendingWrites();

    // In this raw string "\n" is a backslash and an n, the JSON escape for the line break in the
    // text. Chinese characters are written as they are, not escaped.
    const QString expected = QStringLiteral(R"([
  {
    "id": "1",
    "title": "改过",
    "text": "新的\n正文",
    "createdAt": "2026-12-15T09:00:00.000",
    "updatedAt": "2026-12-15T09:00:00.000005"
  },
  {
    "id": "3",
    "title": "三",
    "text": "春眠不觉晓",
    "createdAt": "2026-12-15T09:00:00.000",
    "updatedAt": "2026-12-15T09:00:00.000"
  }
])");
    QCOMPARE(QString::fromUtf8(h.file("articles.json")), expected);
    // A copy, because open() destroys the store that owns the list.
    const ArticleList saved = store.articles();
    QCOMPARE(h.open().articles(), saved);
  }

  void articlesLoadInFileOrder() {
    Harness h;
    QVERIFY(writeFile(h.temp.filePath("articles.json"), R"([
      {"id": "9", "title": "b", "text": "", "createdAt": "2026-01-01T00:00:00.000",
       "updatedAt": "2026-01-01T00:00:00.000"},
      {"id": "4", "title": "a", "text": "", "createdAt": "2026-01-01T00:00:00.000",
       "updatedAt": "2026-05-01T00:00:00.000"}])"));
    // "4" was updated months after "9" but stays second: articles are not sorted by time, unlike
    // writing entries.
    QCOMPARE(h.ids(h.open().articles()), QStringList({"9", "4"}));
  }

  void derivedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entryPreview");
    QTest::addColumn<QString>("articlePreview");
    QTest::addColumn<int>("entryCount");
    QTest::addColumn<int>("articleCount");
    // The entry preview trims the ends and shrinks each run of white space to one space. The
    // article preview only turns each line feed into a space, so two line feeds leave two spaces.
    // Both counts skip the white space and give 10.
    QTest::newRow("runs of white space") << "  春眠\t\t不觉晓\n\n处处 闻啼鸟  "
                                         << "春眠 不觉晓 处处 闻啼鸟"
                                         << "  春眠\t\t不觉晓  处处 闻啼鸟  " << 10 << 10;
    // The article count takes in just the two Chinese characters, without the comma and the Latin
    // letters; the entry count includes those as well. In the article preview the carriage return
    // stays and only the line feed becomes a space.
    QTest::newRow("ideographic space and punctuation") << "你好，\u3000world!\r\n"
                                                       << "你好， world!"
                                                       << "你好，\u3000world!\r " << 10 << 2;
    // These are the two ends of the CJK Extension A block, so a range check that is off by one at
    // either end fails.
    QTest::newRow("extension A characters") << "\u3400\u4DBF"
                                            << "\u3400\u4DBF"
                                            << "\u3400\u4DBF" << 2 << 2;
    // An entry with no visible text shows a placeholder, whereas an article shows its white space.
    QTest::newRow("nothing but space") << " \n\t "
                                       << "还没有内容"
                                       << "  \t " << 0 << 0;
  }
  void derivedTexts() {
    QFETCH(QString, text);
    QFETCH(QString, entryPreview);
    QFETCH(QString, articlePreview);
    QFETCH(int, entryCount);
    QFETCH(int, articleCount);
    const WritingEntry entry{"1", "", text, 0, 0};
    const CustomArticle article{"1", "", text, 0, 0};
    QCOMPARE(entry.preview(), entryPreview);
    QCOMPARE(article.preview(), articlePreview);
    QCOMPARE(entry.characterCount(), entryCount);
    QCOMPARE(article.characterCount(), articleCount);
  }

  void createdEntryBecomesActive() {
    Harness h;
    AppStore& store = h.open();
    QVERIFY(!store.activeWritingEntry());
    QSignalSpy changed(&store, &AppStore::changed);
    const WritingEntry first = store.createWritingEntry();
    // The id is the clock's time in microseconds, so without this step both entries would get the
    // same one.
    h.clock.advanceMs(1);
    const WritingEntry second = store.createWritingEntry();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(second.id, QString::number(h.clock.nowMicros()));
    QCOMPARE(second.createdAt, h.clock.nowMicros());
    QCOMPARE(second.updatedAt, second.createdAt);
    QVERIFY(second.title.isEmpty() && second.text.isEmpty());
    // New entries go to the front, ahead of older ones.
    QCOMPARE(h.ids(store.writingEntries()), QStringList({second.id, first.id}));
    QCOMPARE(store.writingEntryID(), second.id);
    QCOMPARE(store.activeWritingEntry(), std::optional<WritingEntry>(second));
    store.waitForPendingWrites();
    // Each creation writes the list first and then the settings, which hold the id of the new
    // active entry.
    QCOMPARE(h.fileSystem.replaced(), QStringList({"writing_entries.json", "settings.json",
                                                   "writing_entries.json", "settings.json"}));
  }

  void savedEntryKeepsItsPlaceUntilTheNextStart() {
    Harness h;
    AppStore& store = h.open();
    const WritingEntry a = store.createWritingEntry();
    h.clock.advanceMs(1);
    const WritingEntry b = store.createWritingEntry();
    h.clock.advanceMs(1);
    store.saveWritingEntry(a.copyWith("标题", "正文", h.clock.nowMicros()));
    // a now has the latest update time but stays behind b, because saving replaces an entry in
    // place and does not sort.
    QCOMPARE(h.ids(store.writingEntries()), QStringList({b.id, a.id}));
    QCOMPARE(store.writingEntryByID(a.id)->title, QStringLiteral("标题"));

    // An entry the list does not hold goes to the front.
    const WritingEntry outside{"77", "外来", "", 5, 5};
    store.saveWritingEntry(outside);
    QCOMPARE(h.ids(store.writingEntries()), QStringList({"77", b.id, a.id}));
    // Saving an entry from outside the list does not make it active while another one is.
    QCOMPARE(store.writingEntryID(), b.id);

    // At the next start the most recently updated entry comes first and is active.
    store.waitForPendingWrites();
    AppStore& reopened = h.open();
    // Loading sorts by update time: a was saved 2 ms after the start and b created at 1 ms, while
    // "77" carries the tiny time 5 and goes last.
    QCOMPARE(h.ids(reopened.writingEntries()), QStringList({a.id, b.id, "77"}));
    QCOMPARE(reopened.writingEntryID(), b.id);  // saved in the settings by the creation
  }

  // With no active entry, the first one saved takes that role. Unlike createWritingEntry(), this
  // does not write the settings, so the choice is not stored.
  void firstSavedEntryBecomesActiveInMemoryOnly() {
    Harness h;
    AppStore& store = h.open();
    QSignalSpy changed(&store, &AppStore::changed);
    store.saveWritingEntry(WritingEntry{"5", "", "文字", 1, 1});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(store.writingEntryID(), QStringLiteral("5"));
    store.waitForPendingWrites();
    QCOMPARE(h.fileSystem.replaced(), QStringList({"writing_entries.json"}));
  }

  // The entry at the front of the remaining list takes over from a deleted active one. With 3, 2,
  // 1, deleting 3 makes 2 active and deleting 2 makes 3 active.
  void deletingEntries_data() {
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QString>("activeBefore");
    QTest::addColumn<QString>("activeAfter");
    QTest::addColumn<bool>("savesSettings");
    QTest::newRow("the active entry at the front") << "3"
                                                   << "3"
                                                   << "2" << true;
    QTest::newRow("the active entry in the middle") << "2"
                                                    << "2"
                                                    << "3" << true;
    QTest::newRow("another entry") << "1"
                                   << "2"
                                   << "2" << false;
    QTest::newRow("an unknown id") << "99"
                                   << "2"
                                   << "2" << false;
  }
  void deletingEntries() {
    QFETCH(QString, deleted);
    QFETCH(QString, activeBefore);
    QFETCH(QString, activeAfter);
    QFETCH(bool, savesSettings);
    Harness h;
    AppStore& store = h.open();
    for (const char* id : {"1", "2", "3"})
      store.saveWritingEntry(WritingEntry{id, id, "", 1, 1});  // the list: 3, 2, 1
    // The first save made "1" active, so this call changes the active entry in every row and
    // writes the settings.
    store.setWritingEntryID(activeBefore);
    store.waitForPendingWrites();
    // Counted after the preparation has been written, so the difference below belongs to the
    // deletion alone.
    const int settingsWrites = h.fileSystem.replacedCount("settings.json");
    QSignalSpy changed(&store, &AppStore::changed);

    store.deleteWritingEntry(deleted);
    store.waitForPendingWrites();
    // Holds for the unknown id as well: the deletion still notifies once.
    QCOMPARE(changed.count(), 1);
    QVERIFY(!store.writingEntryByID(deleted));
    QCOMPARE(store.writingEntryID(), activeAfter);
    QCOMPARE(h.fileSystem.replacedCount("settings.json") - settingsWrites, savesSettings ? 1 : 0);
    // Before the deletion the last file written was the settings, so this shows that the list was
    // written again in every row, and after the settings where both are saved.
    QCOMPARE(h.fileSystem.replaced().last(), QStringLiteral("writing_entries.json"));
  }

  // The last deletion clears the active id in memory and in the settings, and leaves an empty
  // array in the entries file instead of removing it.
  void deletingTheOnlyEntryLeavesNoneActive() {
    Harness h;
    AppStore& store = h.open();
    const WritingEntry only = store.createWritingEntry();
    store.deleteWritingEntry(only.id);
    store.waitForPendingWrites();
    QCOMPARE(store.writingEntryID(), QString());
    QVERIFY(!store.activeWritingEntry());
    const QByteArray settings = h.file("settings.json");
    QCOMPARE(Json::parse(settings.constBegin(), settings.constEnd())["writingEntryID"], Json(""));
    QCOMPARE(h.file("writing_entries.json"), QByteArray("[]"));
  }

  // A null title and an absent text must not cost the entry: both load as empty, and
  // displayTitle() supplies a name to show.
  void entryWithoutTitleAndTextLoads() {
    Harness h;
    QVERIFY(writeFile(h.temp.filePath("writing_entries.json"),
                      R"([{"id": "8", "title": null, "createdAt": "2026-01-01T00:00:00.000",
                           "updatedAt": "2026-01-01T00:00:00.000"}])"));
    AppStore& store = h.open();
    QCOMPARE(store.writingEntries().size(), 1);
    QCOMPARE(store.activeWritingEntry()->displayTitle(), QStringLiteral("未命名练习"));
    QCOMPARE(store.activeWritingEntry()->text, QString());
  }
};

QTEST_GUILESS_MAIN(StoreTextsTest)
#include "test_store_texts.moc"
