/*
 * Reads the real time through std::chrono; the wall clock can be set back, the steady one cannot.
 */
#include "services/clock.h"

#include <chrono>

namespace {

class SystemClock final : public Clock {
 public:
  qint64 nowMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }
  qint64 monotonicMicros() const override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

Clock& Clock::system() {
  // Built once, on the first call, even if several threads arrive together.
  static SystemClock clock;
  return clock;
}
