// What a typing session counts key by key: hits, misses and the keys typed in their
// place, folded the way the statistics keep them, the time of each hit in running time,
// and nothing left over after a restart.
#include <QTest>

#include "engine/key_tally.h"
#include "engine/typing_session.h"
#include "services/clock.h"

namespace {

// A lesson whose every character is typed as itself.
LessonPtr lessonOf(const QString& text, PracticeMode mode = PracticeMode::words) {
  QList<PracticeUnit> units;
  for (const QChar c : text) {
    PracticeUnit unit;
    unit.setC(QString(c));
    unit.setReq(QString(c));
    units.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("t"), mode, QStringLiteral("t"),
                                            QString(), 1, text, units);
}

// 中国: two characters typed as their pinyin.
LessonPtr chineseLesson() {
  QList<PracticeUnit> units;
  for (const auto& [c, req] : {std::pair{u"中", u"zhong"}, std::pair{u"国", u"guo"}}) {
    PracticeUnit unit;
    unit.setC(QString::fromUtf16(c));
    unit.setReq(QString::fromUtf16(req));
    units.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("t-zh"), PracticeMode::chinese,
                                            QStringLiteral("t"), QString(), 1,
                                            QStringLiteral("中国"), units);
}

// "a:2/1 ⇧1" for a key hit twice and missed once, with Shift typed once in its place.
QString summary(const KeyTally& tally) {
  QStringList parts;
  for (const KeyCount& key : tally.keys()) {
    QString part = QString(QChar(key.key)) + QStringLiteral(":%1/%2").arg(key.hits).arg(key.misses);
    for (const KeyConfusion& confusion : key.confusions) {
      part += QStringLiteral(" ") + QChar(confusion.typed) + QString::number(confusion.count);
    }
    parts << part;
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

class TestKeyTally : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void countsWhatWasTyped_data() {
    QTest::addColumn<LessonPtr>("lesson");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letters fold, the wrong case is a Shift slip")
        << lessonOf(QStringLiteral("Ab a")) << QStringList{"a", "A", "x", "B", "b", " ", "a"}
        << QStringLiteral("a:2/1 \u21E71, b:1/2 x1 \u21E71,  :1/0");
    QTest::newRow("symbols stay as typed")
        << lessonOf(QStringLiteral("1!"), PracticeMode::articles) << QStringList{"!", "1", "1", "!"}
        << QStringLiteral("1:1/1 !1, !:1/1 11");
    QTest::newRow("pinyin letters, case and non-letters ignored")
        << chineseLesson() << QStringList{"z", "X", "h", " ", ",", "o", "n", "g", "G", "u", "o"}
        << QStringLiteral("z:1/0, h:1/1 x1, o:2/0, n:1/0, g:2/0, u:1/0");
    QTest::newRow("a text of two characters is a miss without a key")
        << lessonOf(QStringLiteral("a")) << QStringList{"\U0001F600", "a"}
        << QStringLiteral("a:1/1");
  }
  void countsWhatWasTyped() {
    QFETCH(LessonPtr, lesson);
    QFETCH(QStringList, keys);
    QFETCH(QString, expected);
    ManualClock clock;
    TypingSession session(lesson, clock);
    for (const QString& key : keys) {
      session.input(key);
    }
    QVERIFY(session.finished());
    QCOMPARE(summary(session.keyTally()), expected);
    // The tally agrees with the session's own counters.
    int hits = 0;
    int misses = 0;
    for (const KeyCount& key : session.keyTally().keys()) {
      hits += key.hits;
      misses += key.misses;
    }
    QCOMPARE(hits, session.correctKeys());
    QCOMPARE(misses, session.wrongKeys());
  }

  void timesHitsInRunningTime() {
    ManualClock clock;
    TypingSession session(lessonOf(QStringLiteral("abcdd")), clock);
    session.input(QStringLiteral("a"));  // the first hit has nothing to be timed against
    clock.advanceMs(200);
    session.input(QStringLiteral("x"));
    clock.advanceMs(100);
    session.input(QStringLiteral("b"));  // 300 ms, the miss on the way included
    session.pause();
    clock.advanceSeconds(60);  // a pause is not the key's time
    session.resume();
    clock.advanceMs(250);
    session.input(QStringLiteral("c"));
    clock.advanceMs(KeyTally::kLongestTimedMs + 1);  // looked away: counted, not timed
    session.input(QStringLiteral("d"));
    clock.advanceMs(120);
    session.input(QStringLiteral("d"));
    const KeyTally& tally = session.keyTally();
    QCOMPARE(tally.find(u'a')->timedHits, 0);
    QCOMPARE(tally.find(u'b')->timedMs, 300);
    QCOMPARE(tally.find(u'c')->timedMs, 250);
    QCOMPARE(tally.find(u'd')->hits, 2);
    QCOMPARE(tally.find(u'd')->timedHits, 1);
    QCOMPARE(tally.find(u'd')->timedMs, 120);
  }

  void restartForgetsTheRun() {
    ManualClock clock;
    TypingSession session(lessonOf(QStringLiteral("ab")), clock);
    session.input(QStringLiteral("x"));
    session.input(QStringLiteral("a"));
    session.restart();
    QVERIFY(session.keyTally().isEmpty());
    clock.advanceMs(400);
    session.input(QStringLiteral("a"));  // first hit again: not timed against the old run
    QCOMPARE(summary(session.keyTally()), QStringLiteral("a:1/0"));
    QCOMPARE(session.keyTally().find(u'a')->timedHits, 0);
  }

  void weakestKeys_data() {
    QTest::addColumn<QStringList>("typed");  // "k+" hit, "k-t" a miss of k typed as t
    QTest::addColumn<QString>("weakest");
    QTest::newRow("no miss names no key") << QStringList{"a+", "b+"} << QString();
    QTest::newRow("most misses first, at most three")
        << QStringList{"a-x", "b-x", "b-x", "c-x", "c-x", "c-x", "d-x", "d-x", "d-x", "d-x"}
        << QStringLiteral("dcb");
    QTest::newRow("equal misses: the higher share first, then the character")
        << QStringList{"a-x", "a+", "a+", "b-x", "c-x", "c+", "c+"} << QStringLiteral("bac");
  }
  void weakestKeys() {
    QFETCH(QStringList, typed);
    QFETCH(QString, weakest);
    KeyTally tally;
    qint64 at = 0;
    for (const QString& step : typed) {
      if (step[1] == u'+') {
        tally.hit(step[0].unicode(), at += 100);
      } else {
        tally.miss(step[0].unicode(), step[2].unicode());
      }
    }
    QString shown;
    for (const char16_t key : tally.weakestKeys(3)) {
      shown += QChar(key);
    }
    QCOMPARE(shown, weakest);
  }
};

QTEST_MAIN(TestKeyTally)
#include "test_key_tally.moc"
