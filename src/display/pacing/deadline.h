// A moment a wait must not go past: a bound from a reading of the clock. Waits for a child, a
// display server or a test of the presents look at it rather than at the clock, so that every
// one of them reads it across the wrap of the 32-bit reading.
#pragma once

#include <cstdint>

#include "display/pacing/clock.h"

namespace zz {

class Deadline {
 public:
  // `boundMs` from now on the clock, which must outlive the deadline.
  Deadline(Clock& clock, uint32_t boundMs) : clock_(&clock), at_(clock.Milliseconds() + boundMs) {}

  // Milliseconds left before it, 0 once it has come; reads the clock once.
  int32_t left() const {
    const int32_t left = MillisecondsBetween(clock_->Milliseconds(), at_);
    return left > 0 ? left : 0;
  }
  // Whether it has come; reads the clock once.
  bool passed() const { return left() == 0; }

 private:
  Clock* clock_;
  uint32_t at_;
};

}  // namespace zz
