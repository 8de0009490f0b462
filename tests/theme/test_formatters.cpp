// Clock, duration, record date and colour texts.
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

#include <ctime>
#include <limits>

#include "theme/formatters.h"

// Feeds plain values to the formatters and compares the exact text or colour that comes back. Each
// test is a pair: the _data method fills a table, and Qt Test runs the method of the same name
// once per row, where QFETCH finds columns by name and type. The date test also depends on the
// time zone set in initTestCase.
class TestFormatters : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    // A zone far from UTC, so converting to local time is visible.
    qputenv("TZ", "Asia/Shanghai");
    // Makes the C library read TZ again; it has to follow the change of the variable and precede
    // the date conversions.
    tzset();
  }

  void clock_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "00:00";
    // Rounding comes before the split into minutes and seconds: 59.5 becomes 60, which gives 01:00
    // and not 00:60.
    QTest::newRow("half rounds up") << 59.5 << "01:00";
    QTest::newRow("just below half") << 59.49 << "00:59";
    QTest::newRow("negative clamps") << -3.0 << "00:00";
    QTest::newRow("ten minutes") << 600.0 << "10:00";
    // 75 * 60 + 3 = 4503.
    QTest::newRow("minutes not wrapped into hours") << 4503.0 << "75:03";
    QTest::newRow("not a number") << std::nan("") << "00:00";
    // The cap is 99999999 seconds: 1666666 * 60 + 39.
    QTest::newRow("an absurd stored duration is capped") << 1e308 << "1666666:39";
  }
  void clock() {
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatClock(seconds), expected);
  }

  void durationShort_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seconds") << 45.0 << "45 秒";
    QTest::newRow("59.4 rounds down") << 59.4 << "59 秒";
    QTest::newRow("59.5 rounds to a minute") << 59.5 << "1 分钟";
    // Seconds are rounded, but minutes are cut off: 119 / 60 = 1.98 shows as 1.
    QTest::newRow("119 s is one minute") << 119.0 << "1 分钟";
    QTest::newRow("five minutes") << 300.0 << "5 分钟";
    // Cutting off also keeps 59.98 minutes from showing as 60 minutes just before the switch to
    // hours.
    QTest::newRow("last minute below an hour") << 3599.0 << "59 分钟";
    QTest::newRow("an hour") << 3600.0 << "1.0 小时";
    QTest::newRow("an hour and a half") << 5400.0 << "1.5 小时";
    QTest::newRow("negative clamps") << -1.0 << "0 秒";
    // The same cap as the clock: 99999999 / 3600 = 27777.78, shown with one decimal.
    QTest::newRow("an absurd stored duration is capped") << 1e308 << "27777.8 小时";
    QTest::newRow("an infinite sum is capped")
        << std::numeric_limits<double>::infinity() << "27777.8 小时";
  }
  void durationShort() {
    QFETCH(double, seconds);
    QFETCH(QString, expected);
    QCOMPARE(formatDurationShort(seconds), expected);
  }

  void recordDate_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("expected");
    // Hour and minute do keep their leading zeros, unlike month and day.
    QTest::newRow("no padding of month and day")
        << QDateTime(QDate(2025, 3, 7), QTime(9, 5)) << "3月7日 09:05";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << "1月1日 00:00";
    QTest::newRow("evening") << QDateTime(QDate(2024, 12, 25), QTime(18, 30)) << "12月25日 18:30";
    // Shanghai is eight hours ahead of UTC, so 12:00 becomes 20:00 on the same day.
    QTest::newRow("UTC moment shows local wall clock")
        << QDateTime(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc()) << "6月1日 20:00";
  }
  void recordDate() {
    QFETCH(QDateTime, moment);
    QFETCH(QString, expected);
    QCOMPARE(formatRecordDate(moment), expected);
  }

  void hexColour_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<quint32>("argb");
    QTest::newRow("accent comes out opaque") << 0x2F6BFFu << 0xFF2F6BFFu;
    QTest::newRow("black") << 0x000000u << 0xFF000000u;
    // The top byte 0x7A is not taken as alpha: it is dropped and replaced by 0xFF.
    QTest::newRow("bits above 23 ignored") << 0x7A2F6BFFu << 0xFF2F6BFFu;
  }
  void hexColour() {
    QFETCH(quint32, value);
    QFETCH(quint32, argb);
    QCOMPARE(hexColor(value).rgba(), argb);
  }
};

// The formatters need no window system, so a core application is enough here.
QTEST_GUILESS_MAIN(TestFormatters)
#include "test_formatters.moc"
