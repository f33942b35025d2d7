// A clock for tests, benchmarks and the fuzzer that moves only when slept on or told to, so pacing
// never waits for real time.
#pragma once

#include <cstdint>
#include <vector>

#include "display/pacing/clock.h"

namespace zz::test {

class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint32_t start = 0) : now_(start) {}

  uint32_t Milliseconds() override { return now_ += movePerReading_; }
  void Sleep(uint32_t milliseconds) override {
    if (keepsSleeps_) sleeps_.push_back(milliseconds);
    now_ += milliseconds > wakesEarlyBy_ ? milliseconds - wakesEarlyBy_ : milliseconds;
  }

  void Advance(uint32_t milliseconds) { now_ += milliseconds; }
  // Time passes as the code under test works: every reading first moves the clock on.
  void MoveOnEveryReading(uint32_t milliseconds) { movePerReading_ = milliseconds; }
  // A sleep ends this much before its time, as SDL's can by the clock's own reading; a sleep no
  // longer than that still takes its whole time.
  void WakeEarlyBy(uint32_t milliseconds) { wakesEarlyBy_ = milliseconds; }
  // Kept only when asked: a long run would otherwise grow without end.
  void KeepSleeps() { keepsSleeps_ = true; }
  const std::vector<uint32_t>& sleeps() const { return sleeps_; }

 private:
  uint32_t now_;
  uint32_t movePerReading_ = 0;
  uint32_t wakesEarlyBy_ = 0;
  bool keepsSleeps_ = false;
  std::vector<uint32_t> sleeps_;
};

}  // namespace zz::test
