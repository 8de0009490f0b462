#pragma once
// Time sources. Everything in the application that reads the time takes a Clock,
// so tests and benchmarks can move time by hand. Clock::system() is the real one.
// Not thread-safe for writes: ManualClock is meant for single-threaded tests.

#include <QtGlobal>

class Clock {
 public:
  virtual ~Clock() = default;

  // Wall clock: microseconds since the Unix epoch (ids and record dates).
  virtual qint64 nowMicros() const = 0;
  // Monotonic clock for elapsed times: microseconds from an arbitrary origin.
  virtual qint64 monotonicMicros() const = 0;

  // The process-wide real clock.
  static Clock& system();
};

// A clock that only moves when told to. Both readings advance together.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(qint64 wallMicros = 1'765'800'000'000'000, qint64 monotonic = 0)
      : _wall(wallMicros), _monotonic(monotonic) {}

  qint64 nowMicros() const override { return _wall; }
  qint64 monotonicMicros() const override { return _monotonic; }

  void advanceMicros(qint64 us) {
    _wall += us;
    _monotonic += us;
  }
  void advanceMs(qint64 ms) { advanceMicros(ms * 1000); }
  void advanceSeconds(double s) { advanceMicros(static_cast<qint64>(s * 1'000'000.0)); }
  void setWallMicros(qint64 us) { _wall = us; }

 private:
  qint64 _wall = 0;
  qint64 _monotonic = 0;
};
