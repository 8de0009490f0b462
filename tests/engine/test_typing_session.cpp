/*
 * Checks a typing session from its first key to the record it produces, on a manual clock and
 * without an event loop. makeLesson turns short specs into a lesson, feed sends keys and returns
 * one letter per result, and fire triggers a flash timer by hand. A session goes from ready to
 * running on the first key, may pause, and finishes when the cursor passes the last unit that
 * needs typing. English units are matched as one exact character, Chinese ones letter by letter
 * through a pinyin buffer. Most cases are rows of a data function that the test of the same name
 * fetches by column.
 */
#include <QtTest>

#include <QTimer>

#include "engine/typing_session.h"
#include "services/clock.h"

// QTest columns need a type known to the meta-object system. The macro has to stand outside any
// namespace and before the first addColumn of this type.
Q_DECLARE_METATYPE(SessionPhase)

namespace {

// A lesson written as unit specs: "c|req" for a typed unit, "c" for a unit that is
// passed over, "\n" for a line break.
LessonPtr makeLesson(bool chinese, const QStringList& specs) {
  QList<PracticeUnit> units;
  QString text;
  for (const QString& spec : specs) {
    PracticeUnit unit;
    // The first bar divides the spec: "中|zhong" gives the character "中" and the requirement
    // "zhong", and "x|" gives an empty requirement. Without a bar indexOf returns -1.
    const qsizetype bar = spec.indexOf(u'|');
    if (spec == u"\n") {
      unit.setC(spec);
      unit.setNl(true);
    } else if (bar < 0) {
      unit.setC(spec);
    } else {
      unit.setC(spec.left(bar));
      unit.setReq(spec.mid(bar + 1));
    }
    // The lesson text is built from the same characters as the units, line breaks included, so the
    // two agree.
    text += unit.c();
    units.append(unit);
  }
  return std::make_shared<const LessonData>(QStringLiteral("lesson-7"),
                                            chinese ? PracticeMode::chinese : PracticeMode::words,
                                            QStringLiteral("测试课"), QString(), 1, text, units);
}

// One letter per key: c correct, w wrong, i ignored.
char code(InputResult result) {
  switch (result) {
    case InputResult::correct:
      return 'c';
    case InputResult::wrong:
      return 'w';
    case InputResult::ignored:
      return 'i';
  }
  // Reached only by a value outside the enum; it would show up in the result string as a mismatch.
  return '?';
}

// Position n of the result belongs to key n, so "wcc" reads as one wrong key and then two correct
// ones.
QString feed(TypingSession& session, const QStringList& keys) {
  QString results;
  for (const QString& key : keys) {
    results += QLatin1Char(code(session.input(key)));
  }
  return results;
}

// The comma at index 1 needs no typing, so finishing the first character moves the cursor from 0
// to 2. The whole lesson takes 5 + 3 = 8 letters.
const QStringList kZhongGuo = {"中|zhong", "，", "国|guo"};

// The flash timers still waiting to fire, oldest first.
QList<QTimer*> pendingFlashTimers(const TypingSession& session) {
  // The timers are found as children of the session, which Qt lists in the order they were added.
  // Inactive ones are left out, as a flash that has ended may leave its timer behind for a while.
  QList<QTimer*> pending;
  for (QTimer* timer : session.findChildren<QTimer*>()) {
    if (timer->isActive()) {
      pending.append(timer);
    }
  }
  return pending;
}

// Plays the event loop delivering a timer's expiry, without waiting for it.
void fire(QTimer* timer) {
  // A failed check returns from this helper alone; the calling test is marked as failed but runs
  // on.
  QVERIFY(timer);
  // QTimer's timeout is a private signal and cannot be emitted from outside, but it can be invoked
  // by name. The connected code runs before this returns, and the timer itself is not stopped by
  // it.
  QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

}  // namespace

class TypingSessionTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void input_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("results");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<SessionPhase>("phase");
    using P = SessionPhase;
    const QStringList ab = {"A|A", "b|b"};

    // The small "a" is refused for "A" and the cursor waits, so three keys give two correct, one
    // wrong and index 2.
    QTest::newRow("english: case matters") << false << ab << QStringList{"a", "A", "b"} << "wcc"
                                           << 2 << "" << 2 << 2 << 1 << P::finished;
    QTest::newRow("english: wrong key holds the cursor")
        << false << ab << QStringList{"b", "B", "A"} << "wwc" << 1 << "" << 1 << 1 << 2
        << P::running;
    QTest::newRow("english: symbols and space exactly")
        << false << QStringList{"?|?", " | ", ";|;"} << QStringList{"/", "?", " ", ";"} << "wccc"
        << 3 << "" << 3 << 3 << 1 << P::finished;
    QTest::newRow("english: keys after the end are ignored")
        << false << QStringList{"a|a"} << QStringList{"a", "a", "x"} << "cii" << 1 << "" << 1 << 1
        << 0 << P::finished;
    // The cursor skips the leading break at 0 and stops at 1 for "a", then skips 2 and 3 to "b" at
    // 4. After "b" it also passes the trailing break and ends at 6, the number of units, while two
    // are counted as typed.
    QTest::newRow("english: units without req are passed over")
        << false << QStringList{"\n", "a|a", "\n", "—", "b|b", "\n"} << QStringList{"a", "b"}
        << "cc" << 6 << "" << 2 << 2 << 0 << P::finished;

    // The two counters use different units: typed counts characters, here 1, and correct counts
    // keystrokes, here 5. The index is 2 because the comma is passed at once.
    QTest::newRow("chinese: pinyin completes without a confirming key")
        << true << kZhongGuo << QStringList{"z", "h", "o", "n", "g"} << "ccccc" << 2 << "" << 1 << 5
        << 0 << P::running;
    QTest::newRow("chinese: a wrong letter keeps the buffer")
        << true << kZhongGuo << QStringList{"z", "h", "x"} << "ccw" << 0 << "zh" << 0 << 2 << 1
        << P::running;
    // "o" does occur in "zhong", but after "z" the next letter has to be "h".
    QTest::newRow("chinese: a letter beyond the prefix is wrong")
        << true << kZhongGuo << QStringList{"z", "o"} << "cw" << 0 << "z" << 0 << 1 << 1
        << P::running;
    // Letters are folded to lower case before they reach the buffer, so caps lock does not matter
    // for pinyin.
    QTest::newRow("chinese: upper case is accepted")
        << true << kZhongGuo << QStringList{"Z", "H"} << "cc" << 0 << "zh" << 0 << 2 << 0
        << P::running;
    // Ignored keys are neither correct nor wrong, among them "zh" sent as one key and the
    // full-width letter. The phase is running all the same, because the first key starts the
    // session even when it is ignored.
    QTest::newRow("chinese: space, punctuation and wide characters are ignored")
        << true << kZhongGuo << QStringList{" ", "，", ",", "'", "😀", "zh", "Ｚ", "\t"}
        << "iiiiiiii" << 0 << "" << 0 << 0 << 0 << P::running;
    QTest::newRow("chinese: whole lesson")
        << true << kZhongGuo << QStringList{"z", "h", "o", "n", "g", "g", "u", "o"} << "cccccccc"
        << 3 << "" << 2 << 8 << 0 << P::finished;
    // The first "w" completes "W", so the "W" that follows is judged against "2" and is wrong, as
    // is "3".
    QTest::newRow("chinese: latin letters and digits in the text")
        << true << QStringList{"W|w", "2|2", "！"} << QStringList{"w", "W", "3", "2"} << "cwwc" << 3
        << "" << 2 << 2 << 2 << P::finished;

    // With nothing to type the session is finished as soon as it is built, its index already past
    // the last unit, and the key comes too late to count.
    QTest::newRow("no typeable unit: finished at once")
        << false << QStringList{"，", "\n", "。"} << QStringList{"a"} << "i" << 3 << "" << 0 << 0
        << 0 << P::finished;
    // "x|" is skipped from the start, so "x" is compared with "a" and is wrong.
    QTest::newRow("empty requirement is passed over, not a dead end")
        << false << QStringList{"x|", "a|a"} << QStringList{"x", "a"} << "wc" << 2 << "" << 1 << 1
        << 1 << P::finished;
  }
  void input() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, units);
    QFETCH(QStringList, keys);
    ManualClock clock;
    TypingSession session(makeLesson(chinese, units), clock);
    QTEST(feed(session, keys), "results");
    QTEST(session.index(), "index");
    QTEST(session.pinyinBuffer(), "buffer");
    QTEST(session.typedCount(), "typed");
    QTEST(session.correctKeys(), "correct");
    QTEST(session.wrongKeys(), "wrong");
    QTEST(session.phase(), "phase");
    QCOMPARE(session.finished(), session.phase() == SessionPhase::finished);
    if (session.finished()) {
      // Progress is a share of the typeable units, so a lesson without any stays at 0 even though
      // it is finished.
      QCOMPARE(session.progress(), session.typedCount() > 0 ? 1.0 : 0.0);
      QVERIFY(!session.nextKey());
      QVERIFY(!session.needsShift());
    }
  }

  // Every accepted key is one notification; ignored keys tell nobody.
  void notifications() {
    ManualClock clock;
    TypingSession session(makeLesson(true, kZhongGuo), clock);
    QSignalSpy spy(&session, &TypingSession::changed);
    QCOMPARE(session.input(QStringLiteral(" ")), InputResult::ignored);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(session.phase(), SessionPhase::running);  // the clock already started
    QCOMPARE(session.input(QStringLiteral("z")), InputResult::correct);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(session.input(QStringLiteral("q")), InputResult::wrong);
    QCOMPARE(spy.count(), 2);
    // A restart resets phase, buffer and counters together and sends a single signal for all of
    // it.
    session.restart();
    QCOMPARE(spy.count(), 3);
    QCOMPARE(session.phase(), SessionPhase::ready);
    QCOMPARE(session.pinyinBuffer(), QString());
    QCOMPARE(session.correctKeys() + session.wrongKeys(), 0);
  }

  void backspace_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("pauseFirst");
    QTest::addColumn<QString>("buffer");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("notified");
    QTest::newRow("chinese drops the last letter")
        << true << QStringList{"z", "h"} << false << "z" << 0 << true;
    QTest::newRow("chinese with an empty buffer")
        << true << QStringList{} << false << "" << 0 << false;
    // After the fifth letter the buffer is empty and the cursor is at 2; backspace works on the
    // buffer alone and cannot return to a finished character.
    QTest::newRow("completed character is not reopened")
        << true << QStringList{"z", "h", "o", "n", "g"} << false << "" << 2 << false;
    QTest::newRow("paused keeps the buffer")
        << true << QStringList{"z", "h"} << true << "zh" << 0 << false;
    // English has no buffer: a correct key has already moved the cursor and a wrong one left
    // nothing to remove.
    QTest::newRow("english never takes back")
        << false << QStringList{"a", "x"} << false << "" << 1 << false;
  }
  void backspace() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, keys);
    QFETCH(bool, pauseFirst);
    ManualClock clock;
    TypingSession session(makeLesson(chinese, chinese ? kZhongGuo : QStringList{"a|a", "b|b"}),
                          clock);
    feed(session, keys);
    if (pauseFirst) {
      session.pause();
    }
    // Created after the typing and the pause, so that it counts the signals of backspace alone.
    QSignalSpy spy(&session, &TypingSession::changed);
    const int correctBefore = session.correctKeys();
    session.backspace();
    QTEST(session.pinyinBuffer(), "buffer");
    QTEST(session.index(), "index");
    QTEST(spy.count() == 1, "notified");
    QCOMPARE(session.correctKeys(), correctBefore);  // a taken-back letter still counted
  }

  void pauseIsExcludedFromTime() {
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a", "b|b", "c|c"}), clock);
    // Time runs from the first key, so these five seconds are not part of the run.
    clock.advanceSeconds(5);  // reading the lesson before the first key does not count
    QCOMPARE(session.elapsed(), 0.0);
    session.input(QStringLiteral("a"));
    clock.advanceMs(2000);
    session.togglePause();
    QCOMPARE(session.phase(), SessionPhase::paused);
    clock.advanceSeconds(60);
    QCOMPARE(session.elapsed(), 2.0);
    // A key pressed during a pause is dropped, not kept for later, and does not end the pause.
    QCOMPARE(session.input(QStringLiteral("b")), InputResult::ignored);
    QCOMPARE(session.typedCount(), 1);
    session.togglePause();
    QCOMPARE(session.phase(), SessionPhase::running);
    clock.advanceMs(1500);
    // The two seconds banked at the pause plus 1.5 s since; the 60 s between are left out.
    QCOMPARE(session.elapsed(), 3.5);
    session.pause();
    session.pause();  // a second pause banks nothing twice
    session.resume();
    session.resume();
    // The last half second brings the total to 2.0 + 1.5 + 0.5 = 4.0 s, and the keys below end the
    // run at that moment.
    clock.advanceMs(500);
    feed(session, {"b", "c"});
    QCOMPARE(session.phase(), SessionPhase::finished);
    QCOMPARE(session.elapsed(), 4.0);
    clock.advanceSeconds(10);  // frozen once finished
    QCOMPARE(session.elapsed(), 4.0);
    // Toggling has no effect on a finished session, so it cannot start the time again.
    session.togglePause();
    QCOMPARE(session.phase(), SessionPhase::finished);
  }

  // Pause and resume apply once the session is running. Before that they change nothing and send
  // no signal, and the session still waits for its first key.
  void pauseBeforeTheFirstKeyDoesNothing() {
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a"}), clock);
    QSignalSpy spy(&session, &TypingSession::changed);
    session.togglePause();
    session.pause();
    session.resume();
    QCOMPARE(session.phase(), SessionPhase::ready);
    QCOMPARE(spy.count(), 0);
  }

  // The run lasts `runMicros` from the first key to the last; elapsed is cut to whole
  // milliseconds with a floor of 0.5 s, the record's duration has a floor of 1 s.
  void timeFloors_data() {
    QTest::addColumn<qint64>("runMicros");
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<double>("recordDuration");
    QTest::addColumn<double>("recordSpeed");
    // The record counts two characters over its floor of one second: 2 / (1 / 60) = 120 a minute.
    // Without the floor an instant run would divide by zero.
    QTest::newRow("0.3 s run") << qint64(300'000) << 0.5 << 1.0 << 120.0;
    QTest::newRow("instant run") << qint64(0) << 0.5 << 1.0 << 120.0;
    QTest::newRow("0.75 s run") << qint64(750'000) << 0.75 << 1.0 << 120.0;
    // One microsecond short of 3 s is cut to 2999 ms, not rounded up to 3.
    QTest::newRow("cut to milliseconds") << qint64(2'999'999) << 2.999 << 2.999 << 2 / (2.999 / 60);
    QTest::newRow("a minute") << qint64(60'000'000) << 60.0 << 60.0 << 2.0;
  }
  void timeFloors() {
    QFETCH(qint64, runMicros);
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a", "b|b"}), clock);
    session.input(QStringLiteral("a"));
    // Time moves between the first and the last key only, so the run is exactly runMicros long.
    clock.advanceMicros(runMicros);
    session.input(QStringLiteral("b"));
    QVERIFY(session.finished());
    QTEST(session.elapsed(), "elapsed");
    const PracticeRecord record = session.makeRecord();
    QTEST(record.duration, "recordDuration");
    QTEST(record.speed, "recordSpeed");
  }

  void speedWaitsForTheFirstMoments_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<double>("speed");
    QTest::newRow("0.5 s") << qint64(500) << 0.0;
    // The limit itself still gives 0; speed is shown only beyond 0.8 s, as a few quick keys over a
    // tiny time would give a wild figure.
    QTest::newRow("exactly 0.8 s") << qint64(800) << 0.0;
    QTest::newRow("0.801 s") << qint64(801) << 2 / (0.801 / 60);
    // Two characters in half a minute are 4 a minute.
    QTest::newRow("30 s") << qint64(30'000) << 4.0;
  }
  void speedWaitsForTheFirstMoments() {
    QFETCH(qint64, ms);
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a", "b|b", "c|c"}), clock);
    // The third unit stays untyped, so the session is still running and the time read below is
    // live.
    feed(session, {"a", "b"});
    clock.advanceMs(ms);
    QTEST(session.speed(), "speed");
  }

  void lessonWithoutTypeableUnits_data() {
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<int>("lineID");
    // One break makes two lines, numbered 0 and 1, and a finished session reports the last of
    // them.
    QTest::newRow("punctuation on two lines") << QStringList{"，", "。", "\n", "！"} << 1;
    QTest::newRow("no units at all") << QStringList{} << 0;
  }
  void lessonWithoutTypeableUnits() {
    QFETCH(QStringList, units);
    ManualClock clock;
    TypingSession session(makeLesson(true, units), clock);
    QCOMPARE(session.phase(), SessionPhase::finished);
    QCOMPARE(session.progress(), 0.0);
    // The floor of half a second holds although no key was pressed and no time passed.
    QCOMPARE(session.elapsed(), 0.5);
    QCOMPARE(session.speed(), 0.0);
    QVERIFY(!session.nextKey());
    QTEST(session.currentLineID(), "lineID");
    const PracticeRecord record = session.makeRecord();
    QCOMPARE(record.duration, 1.0);
    QCOMPARE(record.speed, 0.0);
    // No keystrokes means no mistakes, so accuracy is 100 and not zero divided by zero.
    QCOMPARE(record.accuracy, 100.0);
    QCOMPARE(record.characters, qint64(0));
    session.restart();  // restarting finishes it again
    QCOMPARE(session.phase(), SessionPhase::finished);
    QCOMPARE(session.elapsed(), 0.5);
  }

  void prompt_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("nextKey");  // null for none
    QTest::addColumn<bool>("needsShift");
    QTest::addColumn<double>("progress");
    // A capital letter asks for Shift; the "?" two rows down does not, even though it is also a
    // single exact key.
    QTest::newRow("english upper-case letter")
        << false << QStringList{"A|A", "b|b"} << QStringList{} << "A" << true << 0.0;
    QTest::newRow("english lower-case letter")
        << false << QStringList{"A|A", "b|b"} << QStringList{"A"} << "b" << false << 0.5;
    QTest::newRow("english shifted symbol is the keyboard's business")
        << false << QStringList{"?|?"} << QStringList{} << "?" << false << 0.0;
    QTest::newRow("english finished")
        << false << QStringList{"A|A", "b|b"} << QStringList{"A", "b"} << QString() << false << 1.0;
    QTest::newRow("chinese first letter")
        << true << kZhongGuo << QStringList{} << "z" << false << 0.0;
    // Letters within a syllable do not move progress; it changes when the character is complete.
    QTest::newRow("chinese next letter")
        << true << kZhongGuo << QStringList{"z", "h"} << "o" << false << 0.0;
    QTest::newRow("chinese next character")
        << true << kZhongGuo << QStringList{"z", "h", "o", "n", "g"} << "g" << false << 0.5;
    // The prompt shows the requirement and not the text, so "W" asks for a small "w" without
    // Shift.
    QTest::newRow("chinese upper-case latin letter")
        << true << QStringList{"W|w", "的|de"} << QStringList{} << "w" << false << 0.0;
    // One of four typeable units is done: 1 / 4 = 0.25. Counting the space and the break would
    // give a different share.
    QTest::newRow("progress counts typeable units only")
        << false << QStringList{"a|a", " ", "b|b", "\n", "c|c", "d|d"} << QStringList{"a"} << "b"
        << false << 0.25;
  }
  void prompt() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, units);
    QFETCH(QStringList, keys);
    QFETCH(QString, nextKey);
    ManualClock clock;
    TypingSession session(makeLesson(chinese, units), clock);
    feed(session, keys);
    // Whether a key exists is compared apart from its text, since value_or gives an empty string
    // for a missing key and would hide an empty one.
    QCOMPARE(session.nextKey().has_value(), !nextKey.isNull());
    QCOMPARE(session.nextKey().value_or(QString()), nextKey);
    QTEST(session.needsShift(), "needsShift");
    QTEST(session.progress(), "progress");
  }

  void lineIds_data() {
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("lineID");
    // Lines: (a, b) from 0, an empty line from 3, (c) from 4.
    const QStringList twoBreaks = {"a|a", "b|b", "\n", "\n", "c|c"};
    QTest::newRow("first unit") << twoBreaks << QStringList{} << 0;
    QTest::newRow("end of first line") << twoBreaks << QStringList{"a"} << 0;
    QTest::newRow("empty line skipped") << twoBreaks << QStringList{"a", "b"} << 2;
    QTest::newRow("finished: last line") << twoBreaks << QStringList{"a", "b", "c"} << 2;
    QTest::newRow("leading break") << QStringList{"\n", "a|a"} << QStringList{} << 1;
    QTest::newRow("trailing break, finished")
        << QStringList{"a|a", "\n", "b|b", "\n"} << QStringList{"a", "b"} << 1;
    // The comma and the break are both skipped after "a", so the line changes with that key.
    QTest::newRow("punctuation at line end")
        << QStringList{"a|a", "，", "\n", "b|b"} << QStringList{"a"} << 1;
  }
  void lineIds() {
    QFETCH(QStringList, units);
    QFETCH(QStringList, keys);
    ManualClock clock;
    TypingSession session(makeLesson(false, units), clock);
    feed(session, keys);
    QTEST(session.currentLineID(), "lineID");
  }

  // The view paints the next key ahead from this: it must be where typing really goes.
  void indexAfterCurrentIsWhereTheKeyGoes_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<int>("expected");
    QTest::newRow("next unit") << false << QStringList{"a|a", "b|b"} << 1;
    QTest::newRow("punctuation passed over") << false << QStringList{"a|a", ",", ".", "b|b"} << 3;
    QTest::newRow("line break passed over") << false << QStringList{"a|a", "\n", "b|b"} << 2;
    // With nothing left to type the index goes past the full stop to 2, the number of units, which
    // is also where a finished session stands.
    QTest::newRow("last unit ends the lesson") << false << QStringList{"a|a", "."} << 2;
    QTest::newRow("a whole syllable") << true << QStringList{"中|zhong", "国|guo"} << 1;
  }
  void indexAfterCurrentIsWhereTheKeyGoes() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, units);
    QFETCH(int, expected);
    ManualClock clock;
    TypingSession session(makeLesson(chinese, units), clock);
    // Asked before any key is sent; the loop below then types the unit and shows where the cursor
    // really lands.
    QCOMPARE(session.indexAfterCurrent(), expected);
    const int index = session.index();
    // One pass is enough for an English unit, five for "zhong", since the index stays until the
    // syllable is complete. nextKey has a value here because each lesson begins with a typeable
    // unit.
    while (session.index() == index) {
      QCOMPARE(session.input(*session.nextKey()), InputResult::correct);
    }
    QCOMPARE(session.index(), expected);
    if (session.finished()) {
      QCOMPARE(session.indexAfterCurrent(), session.index());
    }
  }

  void errorFlash() {
    ManualClock clock;
    TypingSession session(makeLesson(true, kZhongGuo), clock);
    QSignalSpy spy(&session, &TypingSession::changed);
    QCOMPARE(session.input(QStringLiteral("X")), InputResult::wrong);
    QVERIFY(session.errorFlash());
    // Pinyin matching ignores case, but the key is kept for display just as it came.
    QCOMPARE(session.wrongCharacter().value_or(QString()), QStringLiteral("X"));  // as typed
    QCOMPARE(spy.count(), 1);

    const QList<QTimer*> timers = pendingFlashTimers(session);
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers[0]->isSingleShot());
    QCOMPARE(timers[0]->interval(), 300);
    // Ending the flash depends on the timer alone, so the manual clock is not advanced.
    fire(timers[0]);
    QVERIFY(!session.errorFlash());
    QVERIFY(!session.wrongCharacter());
    QCOMPARE(spy.count(), 2);
    // fire() does not stop a timer, so an empty list means the session has done away with it after
    // its timeout.
    QVERIFY(pendingFlashTimers(session).isEmpty());
  }

  // Two wrong keys 200 ms apart: the first key's timer (due 300 ms after it) finds a
  // newer flash and leaves it on; only the second key's timer ends it.
  void rapidWrongKeysKeepTheFlash() {
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a"}), clock);
    session.input(QStringLiteral("x"));
    clock.advanceMs(200);
    session.input(QStringLiteral("y"));
    const QList<QTimer*> timers = pendingFlashTimers(session);
    // Every wrong key here starts a timer of its own instead of restarting a shared one.
    QCOMPARE(timers.size(), 2);

    QSignalSpy spy(&session, &TypingSession::changed);
    fire(timers[0]);
    QVERIFY(session.errorFlash());
    QCOMPARE(session.wrongCharacter().value_or(QString()), QStringLiteral("y"));
    // An outdated timer changes nothing, so it must not cause a repaint either.
    QCOMPARE(spy.count(), 0);
    fire(timers[1]);
    QVERIFY(!session.errorFlash());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(session.wrongKeys(), 2);
  }

  // A restart ends the flash at once; the timer of the old flash, firing later, must not
  // end a flash that began after the restart.
  void restartClearsTheFlash() {
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a", "b|b"}), clock);
    session.input(QStringLiteral("a"));
    session.input(QStringLiteral("x"));
    // Taken before the restart, so the old timer can still be fired by hand after it.
    const QList<QTimer*> old = pendingFlashTimers(session);
    QCOMPARE(old.size(), 1);
    session.restart();
    QVERIFY(!session.errorFlash());
    QVERIFY(!session.wrongCharacter());
    QCOMPARE(session.index(), 0);
    // The floor of half a second does not apply before the first key; a ready session reads zero.
    QCOMPARE(session.elapsed(), 0.0);

    // Wrong as the first key after the restart, so a new flash with its own timer is on when the
    // old timer fires.
    session.input(QStringLiteral("z"));
    QSignalSpy spy(&session, &TypingSession::changed);
    fire(old[0]);
    QVERIFY(session.errorFlash());
    QCOMPARE(spy.count(), 0);
    const QList<QTimer*> fresh = pendingFlashTimers(session);
    // The old timer is no longer active, which leaves the one of the new flash.
    QCOMPARE(fresh.size(), 1);
    fire(fresh[0]);
    QVERIFY(!session.errorFlash());
    QCOMPARE(spy.count(), 1);
  }

  void disposedSessionTellsNobody() {
    ManualClock clock;
    TypingSession session(makeLesson(false, {"a|a", "b|b"}), clock);
    QSignalSpy spy(&session, &TypingSession::changed);
    session.input(QStringLiteral("x"));
    QCOMPARE(spy.count(), 1);
    session.dispose();
    // The timer is still active after dispose(). value(0) gives null for an empty list, which
    // fire() reports as a failure, where an index would run past the end.
    fire(pendingFlashTimers(session).value(0));
    QVERIFY(session.errorFlash());  // the pending timer did nothing
    // Input and restart may still be called after dispose(); they send no signal, so the count
    // stays at 1 from before.
    session.input(QStringLiteral("a"));
    session.restart();
    QCOMPARE(spy.count(), 1);
  }

  void record_data() {
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<qint64>("characters");
    QTest::addColumn<qint64>("errors");
    // Two correct keys out of three are 200 / 3, about 66.7 percent, and the slip does not add to
    // the characters.
    QTest::newRow("english, one wrong key")
        << false << QStringList{"A|A", "b|b"} << QStringList{"a", "A", "b"} << 200.0 / 3
        << qint64(2) << qint64(1);
    // Accuracy by keystrokes, speed by characters: five letters and one slip, one character.
    QTest::newRow("chinese, one slip in five letters")
        << true << QStringList{"中|zhong"} << QStringList{"z", "h", "u", "o", "n", "g"} << 500.0 / 6
        << qint64(1) << qint64(1);
    // Nothing typed gives full accuracy and no characters, and the duration floor keeps the speed
    // at a plain 0.
    QTest::newRow("chinese, no keystroke needed")
        << true << QStringList{"。"} << QStringList{} << 100.0 << qint64(0) << qint64(0);
  }
  void record() {
    QFETCH(bool, chinese);
    QFETCH(QStringList, units);
    QFETCH(QStringList, keys);
    // The clock starts at a fixed time in microseconds, so the record's id and date can be
    // compared exactly.
    ManualClock clock(1'765'800'000'123'456, 0);
    const LessonPtr lesson = makeLesson(chinese, units);
    TypingSession session(lesson, clock);
    // The first key goes in before the three seconds and the rest after, which makes the run 3 s
    // long. For a row without keys both parts are empty.
    const QStringList head = keys.mid(0, 1);
    feed(session, head);
    clock.advanceSeconds(3);
    feed(session, keys.mid(1));
    QVERIFY(session.finished());
    const PracticeRecord record = session.makeRecord();
    // The id is the date in microseconds written as text: the start plus 3'000'000. The row
    // without keys gets the same value, so the stamp is taken when the record is made and not when
    // the lesson finished.
    QCOMPARE(record.id.toString(), QStringLiteral("1765800003123456"));
    QCOMPARE(record.date, qint64(1'765'800'003'123'456));
    QCOMPARE(record.mode, lesson->mode);
    QCOMPARE(record.lessonID, QStringLiteral("lesson-7"));
    QCOMPARE(record.lessonTitle, QStringLiteral("测试课"));
    QTEST(record.accuracy, "accuracy");
    QTEST(record.characters, "characters");
    QTEST(record.errors, "errors");
    // Speed follows from two fields of the same record: two characters in 3 s are 2 / 0.05 = 40 a
    // minute.
    QCOMPARE(record.speed, record.characters / (record.duration / 60));
    QVERIFY(!record.score);
  }
};

// A main without a window system is enough, because timers are fired by hand and nothing is drawn.
QTEST_GUILESS_MAIN(TypingSessionTest)
#include "test_typing_session.moc"
