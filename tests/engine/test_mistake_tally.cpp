// What a run puts down to the mistake notebook: in a Chinese lesson the character whose
// pinyin took a wrong key, with its pinyin and what was typed instead, once however many
// keys went wrong and whatever came after; in English words and articles the word around
// the wrong key; in the notebook's review lesson the reviewed word whole; in the games
// the word the letters aimed at.

#include <QtTest>

#include "engine/mistake_tally.h"
#include "engine/speed_run_engine.h"
#include "engine/game_engine.h"
#include "engine/typing_session.h"
#include "game_test_support.h"
#include "models/lesson.h"
#include "services/clock.h"

namespace {

struct Han {
  QString c;
  QString req;
  QString py;
};

LessonPtr chineseLesson(const QList<Han>& chars, const QString& id = QStringLiteral("zh-test")) {
  QList<PracticeUnit> units;
  QString text;
  for (const Han& han : chars) {
    units.append(han.req.isEmpty() ? PracticeUnit{han.c, std::nullopt, std::nullopt, false}
                                   : PracticeUnit{han.c, han.req, han.py, false});
    text += han.c;
  }
  return std::make_shared<const LessonData>(id, PracticeMode::chinese, QStringLiteral("测试"),
                                            QString(), 1, text, units);
}

LessonPtr latinLesson(PracticeMode mode, const QString& text) {
  QList<PracticeUnit> units;
  for (const QChar c : text) units.append(PracticeUnit{QString(c), QString(c), std::nullopt, false});
  return std::make_shared<const LessonData>(QStringLiteral("w-test"), mode, QStringLiteral("Test"),
                                            QString(), 1, text, units);
}

void typeInto(TypingSession& session, const QString& keys) {
  for (const QChar c : keys) session.input(QString(c));
}

}  // namespace

class TestMistakeTally : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void wrongKeyOnACharacterNotesItWithItsPinyin() {
    ManualClock clock;
    TypingSession session(chineseLesson({{"静", "jing", "jìng"}, {"，", "", ""}, {"心", "xin", "xīn"}}),
                          clock);
    typeInto(session, "jimng");  // m in place of n, then the right letters
    typeInto(session, "xin");
    QVERIFY(session.finished());
    const MistakeTally& tally = session.mistakeTally();
    QCOMPARE(tally.misses().size(), 1);
    const MistakeMiss& miss = tally.misses().first();
    QCOMPARE(miss.key, (MistakeKey{GameScript::chinese, "静", "jing"}));
    QCOMPARE(miss.pinyin, QStringLiteral("jìng"));
    QCOMPARE(miss.occurrences, 1);
    QCOMPARE(miss.typedInstead, QStringList{"jim"});
  }

  void aCorrectRetypeTakesNothingBack() {
    ManualClock clock;
    TypingSession session(chineseLesson({{"静", "jing", "jìng"}, {"静", "jing", "jìng"}}), clock);
    typeInto(session, "jxying");  // two wrong keys on the first 静
    typeInto(session, "jinb");      // and one on the second
    QCOMPARE(session.mistakeTally().misses().first().occurrences, 2);
    QCOMPARE(session.mistakeTally().misses().first().typedInstead, (QStringList{"jinb", "jy", "jx"}));
    typeInto(session, "g");
    QVERIFY(session.finished());
    QCOMPARE(session.mistakeTally().misses().size(), 1);
    session.restart();
    QVERIFY(session.mistakeTally().isEmpty());
  }

  void itemAt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("word");  // empty: nothing to put it down to
    QTest::addColumn<QString>("typedSoFar");
    QTest::newRow("a word's first letter") << "the cat's hat" << int(PracticeMode::words) << 4 << "cat's" << "";
    QTest::newRow("inside a word") << "the cat's hat" << int(PracticeMode::articles) << 6 << "cat's" << "ca";
    QTest::newRow("the space between") << "the cat" << int(PracticeMode::words) << 3 << "" << "";
    QTest::newRow("a full stop") << "Go." << int(PracticeMode::articles) << 2 << "" << "";
    QTest::newRow("capitals stay") << "Go now" << int(PracticeMode::articles) << 1 << "Go" << "G";
    QTest::newRow("key positions name no words") << "asdf" << int(PracticeMode::keyboard) << 1 << "" << "";
  }
  void itemAt() {
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, index);
    QFETCH(QString, word);
    QFETCH(QString, typedSoFar);
    const std::optional<MistakeItem> item =
        MistakeTally::itemAt(*latinLesson(PracticeMode(mode), text), index);
    QCOMPARE(item.has_value(), !word.isEmpty());
    if (item) {
      QCOMPARE(item->key, (MistakeKey{GameScript::english, word, word}));
      QCOMPARE(item->typedSoFar, typedSoFar);
      QVERIFY(item->pinyin.isEmpty());
    }
  }

  void englishWordsRunNotesItsWord() {
    ManualClock clock;
    TypingSession session(latinLesson(PracticeMode::words, "the cat"), clock);
    typeInto(session, "the cza");  // z where the a of cat was due
    typeInto(session, "t");
    QVERIFY(session.finished());
    QCOMPARE(session.mistakeTally().misses().size(), 1);
    QCOMPARE(session.mistakeTally().misses().first().key,
             (MistakeKey{GameScript::english, "cat", "cat"}));
    QCOMPARE(session.mistakeTally().misses().first().typedInstead, QStringList{"cz"});
  }

  void reviewLessonPutsAMissDownToTheWholeWord() {
    // The review lesson sets its entries apart with a wide space.
    const LessonPtr review = chineseLesson(
        {{"天", "tian", "tiān"}, {"地", "di", "dì"}, {"\u3000", "", ""}, {"静", "jing", "jìng"}},
        kMistakeReviewChineseID);
    const std::optional<MistakeItem> item = MistakeTally::itemAt(*review, 1);
    QVERIFY(item);
    QCOMPARE(item->key, (MistakeKey{GameScript::chinese, "天地", "tiandi"}));
    QCOMPARE(item->pinyin, QStringLiteral("tiān dì"));
    QCOMPARE(item->typedSoFar, QStringLiteral("tian"));
    QCOMPARE(MistakeTally::itemAt(*review, 3)->key.text, QStringLiteral("静"));
    // In an ordinary lesson each character stands alone.
    const LessonPtr lesson = chineseLesson({{"天", "tian", "tiān"}, {"地", "di", "dì"}});
    QCOMPARE(MistakeTally::itemAt(*lesson, 1)->key.text, QStringLiteral("地"));
  }

  void gameMissNotesTheGameWord() {
    ManualClock clock;
    const GameWord word{QStringLiteral("天地"), QStringLiteral("tiandi"), QStringLiteral("tiān dì"), true};
    gametest::Steady<SpeedRunEngine> game(gametest::makeLevel("zh-1", {word}, GameScript::chinese),
                                          clock);
    game.start();
    game.type(QStringLiteral("t"));
    game.type(QStringLiteral("x"));
    game.type(QStringLiteral("i"));
    game.type(QStringLiteral("q"));
    QCOMPARE(game.mistakeTally().misses().size(), 1);
    const MistakeMiss& miss = game.mistakeTally().misses().first();
    QCOMPARE(miss.key, (MistakeKey{GameScript::chinese, "天地", "tiandi"}));
    QCOMPARE(miss.pinyin, QStringLiteral("tiān dì"));
    QCOMPARE(miss.occurrences, 1);
    QCOMPARE(miss.typedInstead, (QStringList{"tiq", "tx"}));
    game.start();
    QVERIFY(game.mistakeTally().isEmpty());
  }

  void fallingGameNotesOnlyAWordAimedAt() {
    ManualClock clock;
    gametest::Steady<GameEngine> game(
        gametest::makeLevel("en-1", gametest::englishWords({"red", "blue"})), clock);
    game.start();
    // Let both words onto the board.
    for (int i = 0; i < 400 && game.fallingWords().size() < 2; ++i) gametest::frame(clock, game);
    QCOMPARE(game.fallingWords().size(), 2);
    game.type(QStringLiteral("x"));  // a first letter that starts no word meant none
    QVERIFY(game.mistakeTally().isEmpty());
    game.type(QStringLiteral("b"));
    game.type(QStringLiteral("x"));
    QCOMPARE(game.mistakeTally().misses().size(), 1);
    QCOMPARE(game.mistakeTally().misses().first().key, (MistakeKey{GameScript::english, "blue", "blue"}));
    QVERIFY(game.mistakeTally().misses().first().pinyin.isEmpty());
  }
};

QTEST_MAIN(TestMistakeTally)
#include "test_mistake_tally.moc"
