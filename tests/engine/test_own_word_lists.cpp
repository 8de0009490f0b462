// The learner's own word lists in the games: cutting a typed list into words, readings
// from the pinyin table with the learner's correction, storage in "word_lists.json", and
// a list played in each of the four engines.
#include <QtTest>

#include <QTemporaryDir>

#include <memory>

#include "data/catalog.h"
#include "data/word_list_words.h"
#include "engine/game_engine.h"
#include "engine/mole_engine.h"
#include "engine/speed_run_engine.h"
#include "engine/tile_engine.h"
#include "engine/game_test_support.h"
#include "models/word_list.h"
#include "services/clock.h"
#include "store/app_store.h"
#include "support/test_support.h"

namespace {

// The lookup goes to the shared Catalog, so a word can get its reading here once initTestCase has
// loaded the assets.
wordlistwords::Reading tableReading() {
  return [](char32_t c) { return Catalog::instance().pinyinOf(c); };
}

// "银行" with the bank reading the learner corrected, and an English word.
WordList bankList() {
  // The table alone would give the letters "yinxing"; the correction makes them "yinhang", and
  // playsInEachEngine relies on that difference to tell which reading an engine uses.
  const GameWord bank =
      wordlistwords::withReading(wordlistwords::wordFor(QStringLiteral("银行"), tableReading()),
                                 QStringLiteral("yín háng"));
  // The id "5" is what deleteWordList takes, while the level made from this list goes by "mine-5".
  return WordList{QStringLiteral("5"), QStringLiteral("本周听写"),
                  {bank, wordlistwords::wordFor(QStringLiteral("Apple"), tableReading())},
                  1'765'800'000'000'000, 1'765'800'000'000'000};
}

// Returning the base type lets one test body drive all four engines through the same calls.
template <class Engine>
std::unique_ptr<GameEngineBase> makeEngine(GameLevelPtr level, Clock& clock) {
  return std::make_unique<gametest::Steady<Engine>>(std::move(level), clock);
}

}  // namespace

class OwnWordListsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // Test mode moves the QStandardPaths locations away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    Catalog::load({testsupport::sourceAssetsPath()});
  }

  void splitsATypedList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    // The carriage return and the blank line must not leave a stray character or an empty word
    // behind.
    QTest::newRow("one a line") << "银行\n苹果\r\n\napple" << QStringList{"银行", "苹果", "apple"};
    // ASCII and full-width punctuation cut alike, and so does a run of spaces. The second "red" is
    // dropped, and the first keeps its place, so six typed words give five.
    QTest::newRow("spaces and commas") << "red, green，蓝色、黄色；blue  red"
                                       << QStringList{"red", "green", "蓝色", "黄色", "blue"};
    // Separators alone give an empty list, not a list of empty words.
    QTest::newRow("nothing") << " ,\n " << QStringList{};
  }
  void splitsATypedList() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordlistwords::split(text), words);
  }

  void readsChineseFromTheTableAndTakesCorrections() {
    // A Chinese word carries two forms of its reading: displayPinyin with tone marks and a space
    // between syllables, and pinyin, the bare letters the player types.
    const GameWord table = wordlistwords::wordFor(QStringLiteral("银行"), tableReading());
    QVERIFY(table.isChinese);
    QCOMPARE(table.displayPinyin, QStringLiteral("yín xíng"));  // the table's one reading
    QCOMPARE(table.pinyin, QStringLiteral("yinxing"));
    // Spaces at the ends go and the double space in the middle shrinks to one before the letters
    // are derived.
    const GameWord corrected = wordlistwords::withReading(table, QStringLiteral("  yín  háng "));
    QCOMPARE(corrected.displayPinyin, QStringLiteral("yín háng"));
    QCOMPARE(corrected.pinyin, QStringLiteral("yinhang"));
    // Tone digits are accepted in place of marks and do not end up among the letters to type.
    QCOMPARE(wordlistwords::withReading(table, QStringLiteral("yin2 hang2")).pinyin,
             QStringLiteral("yinhang"));
    // An English word keeps its case and hyphen for display, but the typed form is lower case
    // letters without the hyphen.
    const GameWord english = wordlistwords::wordFor(QStringLiteral("Ice-cream"), tableReading());
    QCOMPARE(english.text, QStringLiteral("Ice-cream"));
    QCOMPARE(english.pinyin, QStringLiteral("icecream"));
    QVERIFY(!english.isChinese);
    // A character the table does not know leaves the word to the learner.
    QVERIFY(!wordlistwords::playable(wordlistwords::wordFor(QStringLiteral("𠀀"), tableReading())));
  }

  // Two stores share one directory in turn. The inner block destroys the first before the second
  // opens, so what is read back can come from disk alone.
  void storedInItsOwnFile() {
    QTemporaryDir dir;
    ManualClock clock;
    {
      AppStore store(clock, dir.path());
      store.load(Catalog::instance());
      store.saveWordList(bankList());
      store.setGameLevelID(QStringLiteral("mine-5"));
      // The file is checked right after this block, so the writes have to be finished here.
      store.waitForPendingWrites();
    }
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("word_lists.json"))));
    AppStore reopened(clock, dir.path());
    reopened.load(Catalog::instance());
    QCOMPARE(reopened.wordLists().size(), 1);
    QVERIFY(reopened.wordLists().first() == bankList());
    // The list's level is remembered like a catalog level.
    QCOMPARE(reopened.gameLevelID(), QStringLiteral("mine-5"));
    // Deletion goes by the list's own id, without the "mine-" of its level.
    reopened.deleteWordList(QStringLiteral("5"));
    QVERIFY(reopened.wordLists().isEmpty());
  }

  void anUnreadableFileIsSetAside() {
    QTemporaryDir dir;
    // JSON cut off in the middle of an object, as a damaged file would be.
    QVERIFY(testsupport::writeFile(dir.filePath(QStringLiteral("word_lists.json")), "[{\"id\":"));
    ManualClock clock;
    AppStore store(clock, dir.path());
    store.load(Catalog::instance());
    QVERIFY(store.wordLists().isEmpty());
    store.saveWordList(bankList());
    store.waitForPendingWrites();
    // The pattern catches the set-aside file too, since its name also begins with "word_lists";
    // one match would mean the save had replaced the damaged file.
    const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("word_lists*")}, QDir::Files);
    QVERIFY2(kept.size() == 2, qPrintable(kept.join(u' ')));  // the new file and the old one aside
  }

  // The level's id is the list's id behind "mine-", and its subtitle joins the words with the
  // enumeration comma. A list that mixes Chinese and English counts as Chinese.
  void asALevel() {
    const GameLevelPtr level = bankList().asLevel();
    QCOMPARE(level->id, QStringLiteral("mine-5"));
    QCOMPARE(level->textbookTitle, QStringLiteral("我的词库"));
    QCOMPARE(level->script, GameScript::chinese);
    QCOMPARE(level->subtitle, QStringLiteral("银行、Apple"));
    QCOMPARE(wordListTextbook({bankList()})->levels.size(), 1);
  }

  void playsInEachEngine_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("falling") << int(GameKind::falling);
    QTest::newRow("speed") << int(GameKind::speed);
    QTest::newRow("mole") << int(GameKind::mole);
    QTest::newRow("tiles") << int(GameKind::tiles);
  }
  void playsInEachEngine() {
    QFETCH(int, kind);
    ManualClock clock;
    WordList list = bankList();
    // With a single word on the level, the letters typed below can belong to no other word.
    list.words = {list.words.first()};  // the polyphonic word alone
    const GameLevelPtr level = list.asLevel();
    std::unique_ptr<GameEngineBase> engine;
    switch (GameKind(kind)) {
      case GameKind::falling: engine = makeEngine<GameEngine>(level, clock); break;
      case GameKind::speed: engine = makeEngine<SpeedRunEngine>(level, clock); break;
      case GameKind::mole: engine = makeEngine<MoleEngine>(level, clock); break;
      case GameKind::tiles: engine = makeEngine<TileEngine>(level, clock); break;
    }
    engine->start();
    // Frame by frame until the word is on the board and takes its first letter.
    for (int i = 0; i < 600 && engine->input().isEmpty(); ++i) {
      // A "y" is tried after each frame because the engines may need some time before the word can
      // be typed. The 600 frames bound the wait, so a word that does not appear fails the check
      // below instead of hanging.
      gametest::frame(clock, *engine, 16);
      engine->type(QStringLiteral("y"));
    }
    QCOMPARE(engine->input(), QStringLiteral("y"));
    // Tries made before the word was there may have counted as wrong, so the later check compares
    // with this count and not with zero.
    const int wrongBefore = engine->wrongKeys();
    // The corrected reading: the table's "xing" would be wrong after "yin".
    for (const QChar c : QStringLiteral("inhang")) engine->type(QString(c));
    QCOMPARE(engine->hits(), 1);
    QCOMPARE(engine->wrongKeys(), wrongBefore);
  }
};

// The guiless main runs the tests without a window system. The moc file is included below it
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(OwnWordListsTest)
#include "test_own_word_lists.moc"
