/*
 * Pins the names, titles, time limits and speed multipliers of the games, and the ids and titles
 * under which their results are recorded. Each table feeds the test function of the same name,
 * which checks the conversion from value to name and back again. Names that are not recognised
 * have to read as a default. The record tests build a small level by hand, so their expected
 * strings depend on nothing but the row.
 */
#include <QtTest>

#include "models/game.h"
#include "models/game_kind.h"

class GameKindTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // A kind added to the enum is not picked up by itself; it needs a row here to be covered.
  void kinds_data() {
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("limit");
    QTest::newRow("falling") << GameKind::falling << "falling"
                             << "落字成词" << 0;
    QTest::newRow("speed") << GameKind::speed << "speed"
                           << "极速冲浪" << 60;
    QTest::newRow("mole") << GameKind::mole << "mole"
                          << "打地鼠" << 60;
    QTest::newRow("tiles") << GameKind::tiles << "tiles"
                           << "词块消消乐" << 90;
  }
  void kinds() {
    QFETCH(GameKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, limit);
    // The leading :: is needed because QFETCH declares a local called name, which hides the free
    // function. The same holds for title and multiplier.
    QCOMPARE(::name(kind), name);
    QCOMPARE(gameKindFromName(name), kind);
    QCOMPARE(::title(kind), title);
    QCOMPARE(timeLimitSeconds(kind), limit);
    // These texts only have to exist, so their wording can change without touching the test.
    QVERIFY(!subtitle(kind).isEmpty());
    QVERIFY(!rules(kind).isEmpty());
    QVERIFY(!iconSubject(kind).isEmpty());
  }

  void speeds_data() {
    QTest::addColumn<GameSpeed>("speed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("multiplier");
    QTest::newRow("relaxed") << GameSpeed::relaxed << "relaxed"
                             << "慢速" << 0.72;
    QTest::newRow("standard") << GameSpeed::standard << "standard"
                              << "标准" << 1.0;
    QTest::newRow("fast") << GameSpeed::fast << "fast"
                          << "快速" << 1.36;
  }
  void speeds() {
    QFETCH(GameSpeed, speed);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(double, multiplier);
    QCOMPARE(::name(speed), name);
    QCOMPARE(gameSpeedFromName(name), speed);
    QCOMPARE(::title(speed), title);
    // QCOMPARE compares doubles with a small relative tolerance, not bit by bit.
    QCOMPARE(::multiplier(speed), multiplier);
  }

  void unknownNamesReadAsDefaults_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // Matching is case-sensitive: "tiles" is a kind, but "Tiles" falls back to falling.
    QTest::newRow("other case") << "Tiles";
    QTest::newRow("unknown") << "turbo";
  }
  void unknownNamesReadAsDefaults() {
    QFETCH(QString, name);
    // Both parsers get the same string and neither reports a failure, so a caller cannot tell an
    // unknown name from a real "falling" or "standard".
    QCOMPARE(gameKindFromName(name), GameKind::falling);
    QCOMPARE(gameSpeedFromName(name), GameSpeed::standard);
  }

  void recordIdAndTitle_data() {
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<QString>("textbookTitle");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    // The id is "game-", then the kind's name and a dash, then the level id. For falling the
    // middle part is left out, giving "game-zh-3a-2" where mole gives "game-mole-zh-3a-2".
    QTest::newRow("falling leaves the kind out") << GameKind::falling << "三年级上册"
                                                 << "game-zh-3a-2"
                                                 << "落字成词 · 三年级上册 · 春天";
    QTest::newRow("other kinds name it") << GameKind::mole << "三年级上册"
                                         << "game-mole-zh-3a-2"
                                         << "打地鼠 · 三年级上册 · 春天";
    // The textbook title equals the level title set below, so it is dropped and 春天 appears once
    // instead of twice.
    QTest::newRow("textbook titled like the level") << GameKind::tiles << "春天"
                                                    << "game-tiles-zh-3a-2"
                                                    << "词块消消乐 · 春天";
  }
  void recordIdAndTitle() {
    QFETCH(GameKind, kind);
    QFETCH(QString, textbookTitle);
    QFETCH(QString, id);
    QFETCH(QString, title);
    GameLevel level;
    level.id = QStringLiteral("zh-3a-2");
    level.title = QStringLiteral("春天");
    level.textbookTitle = textbookTitle;
    // The two functions take their arguments in opposite order: kind first for the id, level first
    // for the title.
    QCOMPARE(recordIDFor(kind, level), id);
    QCOMPARE(recordTitleFor(level, kind), title);
  }
};

QTEST_GUILESS_MAIN(GameKindTest)
#include "test_game_kind.moc"
