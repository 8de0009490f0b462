/*
 * Exercises the data models: local dates and times turned into moments and back, practice units
 * split into lines, the figures derived for a practice record, reading and writing JSON, and the
 * counts and display texts of articles and entries. A moment is a qint64 of microseconds since the
 * epoch. Fixed dates and a ManualClock stand in for the current time, so results do not depend on
 * when the tests run. Only the daylight saving test changes process-wide state, the TZ variable,
 * and it puts the old value back on leaving.
 */
#include <QtTest>

#include "models/article.h"
#include "models/lesson.h"
#include "models/moment.h"
#include "models/record.h"
#include "models/writing_entry.h"
#include "services/clock.h"

class ModelsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void momentRoundTrip_data() {
    QTest::addColumn<int>("millis");
    QTest::addColumn<int>("micros");
    QTest::addColumn<QString>("text");
    // The fraction has three digits when there are no extra microseconds and six otherwise: 250 ms
    // with 125 µs is written .250125. A zero fraction is still written as .000.
    QTest::newRow("whole milliseconds") << 250 << 0 << "2026-12-15T09:30:05.250";
    QTest::newRow("with microseconds") << 250 << 125 << "2026-12-15T09:30:05.250125";
    QTest::newRow("zero fraction") << 0 << 0 << "2026-12-15T09:30:05.000";
  }
  void momentRoundTrip() {
    QFETCH(int, millis);
    QFETCH(int, micros);
    QFETCH(QString, text);
    const qint64 moment = localMoment(QDate(2026, 12, 15), QTime(9, 30, 5, millis), micros);
    QCOMPARE(formatMoment(moment), text);
    QCOMPARE(parseMoment(text), std::optional<qint64>(moment));
  }

  // Moments are converted a day at a time; on the days the clocks jump that shortcut
  // would be an hour off, so every half hour of them must agree with the system's own
  // conversion, in both directions.
  void momentsFollowTheLocalClockAcrossDaylightSaving_data() {
    QTest::addColumn<QDate>("date");
    // In Berlin the times from 02:00 up to 03:00 do not exist on this day, and on the October date
    // they come twice. The other two rows cover a day right after a change and one far from any.
    QTest::newRow("clocks go forward") << QDate(2031, 3, 30);
    QTest::newRow("clocks go back") << QDate(2031, 10, 26);
    QTest::newRow("the day after going forward") << QDate(2031, 3, 31);
    QTest::newRow("ordinary winter day") << QDate(2031, 1, 15);
  }
  void momentsFollowTheLocalClockAcrossDaylightSaving() {
    QFETCH(QDate, date);
    // An unset variable comes back as a null array and one set to nothing as an empty array; the
    // guard below uses this to restore exactly what was there.
    const QByteArray zoneBefore = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // A failing QCOMPARE returns from the slot at once. The guard runs even then, so later tests
    // do not inherit the Berlin time zone.
    const auto restore = qScopeGuard([&] {
      zoneBefore.isNull() ? qunsetenv("TZ") : qputenv("TZ", zoneBefore);
    });
    for (int minutes = 0; minutes < 24 * 60; minutes += 30) {
      const QTime time = QTime(0, 0).addSecs(minutes * 60);
      const QDateTime expected(date, time);
      const qint64 moment = localMoment(date, time, 7);
      // The 7 extra microseconds must survive unchanged next to the milliseconds; they come back
      // as the trailing 007 in the formatted text below.
      QCOMPARE(moment, expected.toMSecsSinceEpoch() * 1000 + 7);
      // Rebuilt from the instant instead of taken from date and time, because a skipped time such
      // as 02:30 in March is never shown by a clock.
      const QDateTime shown = QDateTime::fromMSecsSinceEpoch(expected.toMSecsSinceEpoch());
      QCOMPARE(localDate(moment), shown.date());
      QCOMPARE(formatMoment(moment),
               shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("007"));
    }
  }

  void momentParsing_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("utc designator") << "2026-01-02T03:04:05Z" << true;
    QTest::newRow("offset") << "2026-01-02T03:04:05.5+08:00" << true;
    QTest::newRow("minutes only") << "2026-01-02T03:04" << true;
    QTest::newRow("no time") << "2026-01-02" << true;
    QTest::newRow("month 13") << "2026-13-02T03:04:05" << false;
    QTest::newRow("hour 25") << "2026-01-02T25:04:05" << false;
    QTest::newRow("trailing garbage") << "2026-01-02T03:04:05xyz" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("words") << "yesterday" << false;
    // In UTC this is 09:00 on 1 January 10000, and the next row falls at 15:00 on the day before
    // year 1 begins. The written year alone therefore does not decide whether a text is valid.
    QTest::newRow("offset into the year 10000") << "9999-12-31T23:00:00-10:00" << false;
    QTest::newRow("offset before the year 1") << "0001-01-01T01:00:00+10:00" << false;
    // Noon one day inside the limit stays within the supported years in whatever local zone the
    // test runs; the row for year 1 does the same at the other end.
    QTest::newRow("late in the year 9999") << "9999-12-30T12:00:00Z" << true;
    QTest::newRow("early in the year 1") << "0001-01-02T12:00:00Z" << true;
  }
  void momentParsing() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(parseMoment(text).has_value(), valid);
  }

  void offsetMomentsNameTheSameInstant() {
    // 11:04:05 at eight hours ahead of UTC is 03:04:05 in UTC.
    QCOMPARE(parseMoment(u"2026-01-02T03:04:05Z"), parseMoment(u"2026-01-02T11:04:05+08:00"));
  }

  void lessonLines() {
    auto unit = [](const char* c) {
      return PracticeUnit{QString::fromUtf8(c), QString::fromUtf8(c), {}, false};
    };
    // A line break is a unit of its own, with the flag set and nothing to type.
    const PracticeUnit br{QStringLiteral("\n"), {}, {}, true};
    const QList<LessonLine> lines =
        LessonData::buildLines({unit("a"), unit("b"), br, br, unit("c"), br});
    // The units are numbered a 0, b 1, break 2, break 3, c 4, break 5. A break ends its line and
    // takes up an index but is not part of the line's text, so the lines start at 0, 3 and 4. The
    // second break in a row leaves an empty line, while the last one opens no further line.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].text(), QStringLiteral("ab"));
    QCOMPARE(lines[0].start, 0);
    QCOMPARE(lines[1].units.size(), 0);
    QCOMPARE(lines[1].start, 3);
    QCOMPARE(lines[2].text(), QStringLiteral("c"));
    QCOMPARE(lines[2].start, 4);
    QCOMPARE(lines[2].id, 2);
  }

  void recordFilling_data() {
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("speed");
    QTest::addColumn<double>("accuracy");
    // Durations under a second count as one second, which keeps the speed finite: 30 characters in
    // 1 s are 1800 a minute, where 0.4 s would have given 4500.
    QTest::newRow("short run floors to one second")
        << 0.4 << 30 << 30 << 0 << 1.0 << 1800.0 << 100.0;
    QTest::newRow("no keystrokes is perfect") << 12.0 << 0 << 0 << 0 << 12.0 << 0.0 << 100.0;
    // Speed is 15 characters in 30 s, so 30 a minute. Accuracy is correct over all keystrokes, 15
    // / (15 + 5) = 75 percent; with no keystrokes at all it is set to 100, since that division has
    // no result.
    QTest::newRow("one error in four") << 30.0 << 15 << 15 << 5 << 30.0 << 30.0 << 75.0;
  }
  void recordFilling() {
    QFETCH(double, elapsed);
    QFETCH(int, characters);
    QFETCH(int, correct);
    QFETCH(int, wrong);
    ManualClock clock(1'765'800'000'123'456);
    const PracticeRecord r = PracticeRecord::make(clock, PracticeMode::words, "w1", "Words",
                                                  elapsed, characters, correct, wrong);
    // The id is the clock's microsecond count written in decimal, the same number the date holds.
    QCOMPARE(r.id.toString(), QStringLiteral("1765800000123456"));
    QCOMPARE(r.date, clock.nowMicros());
    QTEST(r.duration, "duration");
    QTEST(r.speed, "speed");
    QTEST(r.accuracy, "accuracy");
    QCOMPARE(r.errors, qint64(wrong));
    QVERIFY(!r.score);
  }

  void recordJsonIsExact() {
    PracticeRecord r;
    r.id = RecordId::fromNumber(1765800000123456);
    r.date = localMoment(QDate(2026, 12, 15), QTime(8, 0, 0, 123), 456);
    r.mode = PracticeMode::chinese;
    r.lessonID = QStringLiteral("zh-1");
    r.lessonTitle = QStringLiteral("春");
    r.speed = 42.5;
    r.accuracy = 100;
    r.duration = 60;
    r.characters = 43;
    r.errors = 0;
    // Compared as text, so the key order and the number format are fixed too: reals keep a decimal
    // point even when whole, counts have none, the id is a string, and a missing score is written
    // as null rather than left out.
    const std::string expected = R"({
  "id": "1765800000123456",
  "date": "2026-12-15T08:00:00.123456",
  "mode": "chinese",
  "lessonID": "zh-1",
  "lessonTitle": "春",
  "speed": 42.5,
  "accuracy": 100.0,
  "duration": 60.0,
  "characters": 43,
  "errors": 0,
  "score": null
})";
    QCOMPARE(QString::fromStdString(r.toJson().dump(2)), QString::fromStdString(expected));
    QCOMPARE(PracticeRecord::fromJson(r.toJson()), r);
  }

  void recordRejects_data() {
    QTest::addColumn<QString>("key");
    // Holds JSON source, which is why the string values carry quotes of their own.
    QTest::addColumn<QString>("value");
    QTest::newRow("characters as real") << "characters"
                                        << "3.5";
    QTest::newRow("unknown mode") << "mode"
                                  << "\"typing\"";
    QTest::newRow("date not a date") << "date"
                                     << "\"soon\"";
    QTest::newRow("speed as string") << "speed"
                                     << "\"fast\"";
    QTest::newRow("score as real") << "score"
                                   << "1.5";
  }
  void recordRejects() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    PracticeRecord r;
    r.id = RecordId::fromNumber(1);
    // Starts from what toJson writes and replaces a single field, so each row tests the rejection
    // of that one field.
    Json json = r.toJson();
    json[key.toStdString()] = Json::parse(value.toStdString());
    QVERIFY_THROWS_EXCEPTION(JsonFieldError, PracticeRecord::fromJson(json));
  }

  // The leniency goes one way: a whole number is accepted for a real field, while recordRejects
  // shows that a real is refused for an integer one.
  void recordAcceptsMissingScoreAndIntegerReals() {
    Json json = Json::parse(R"({"id":"1","date":"2026-01-01T00:00:00.000","mode":"game",
      "lessonID":"g","lessonTitle":"G","speed":10,"accuracy":90,"duration":5,
      "characters":3,"errors":1})");
    const PracticeRecord r = PracticeRecord::fromJson(json);
    QVERIFY(!r.score);
    QCOMPARE(r.speed, 10.0);
    json["score"] = 120;
    QCOMPARE(PracticeRecord::fromJson(json).score, std::optional<qint64>(120));
  }

  void articleAndEntryTexts() {
    const CustomArticle article{"1", "t", "春眠不觉晓 hello, world! 处处闻啼\n", 0, 0};
    // Only the Chinese characters count: five before the Latin words and four after. Letters,
    // spaces, punctuation and the line break add nothing.
    QCOMPARE(article.characterCount(), 9);
    const CustomArticle mixed{"1", "t", "Hello 你好, this is 一个 test 测试。", 0, 0};
    QCOMPARE(mixed.characterCount(), 6);

    const WritingEntry twoLines{"1", "", "你好吗\n我很好", 0, 0};
    QCOMPARE(twoLines.characterCount(), 6);
    // A title of spaces counts as missing, so the first line of the text that is not blank is
    // used, without its surrounding spaces.
    const WritingEntry titled{"1", "   ", "\n   some words here\nmore", 0, 0};
    QCOMPARE(titled.displayTitle(), QStringLiteral("some words here"));
    const WritingEntry blank{"1", "", " \n\t\u3000 ", 0, 0};
    QCOMPARE(blank.displayTitle(), QStringLiteral("未命名练习"));
    QCOMPARE(blank.preview(), QStringLiteral("还没有内容"));
    QCOMPARE(blank.characterCount(), 1);  // the ideographic space counts
  }

  void entryReadsMissingTitleAndTextAsEmpty() {
    const WritingEntry e = WritingEntry::fromJson(Json::parse(
        R"({"id":"5","createdAt":"2026-01-01T00:00:00.000","updatedAt":"2026-01-01T00:00:00.000"})"));
    QCOMPARE(e.title, QString());
    QCOMPARE(e.text, QString());
  }
};

QTEST_GUILESS_MAIN(ModelsTest)
#include "test_models.moc"
