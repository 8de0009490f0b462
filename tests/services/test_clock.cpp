/*
 * Checks that advancing the manual clock moves its time of day and its monotonic reading by the
 * same amount, and that the system clock's monotonic reading does not run backwards.
 */
#include <QtTest>

#include "services/clock.h"

class ClockTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void manualClockMovesBothReadingsTogether() {
    ManualClock clock(1'000'000, 5);
    // 300 ms are 300'000 µs, added to 1'000'000 and to 5.
    clock.advanceMs(300);
    QCOMPARE(clock.nowMicros(), 1'300'000);
    QCOMPARE(clock.monotonicMicros(), 300'005);
  }

  void systemClockIsMonotonic() {
    const qint64 a = Clock::system().monotonicMicros();
    const qint64 b = Clock::system().monotonicMicros();
    QVERIFY(b >= a);
    QVERIFY(Clock::system().nowMicros() > 1'700'000'000'000'000);
  }
};

QTEST_GUILESS_MAIN(ClockTest)
#include "test_clock.moc"
