// What the card's passes came to since it started, as the presenting rule measures them: the
// frames presented, the passes that took longer than a frame, and the longest pass. The control
// tells them as the card's health.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zz {

struct PassTally {
  // A frame lasts 16.7 ms, and the clock reads a pass in whole milliseconds that may have begun
  // just before a tick: only a reading above 17 ms is a pass over a frame for certain.
  static constexpr int32_t kLateAboveMs = 17;

  void Presented() { ++framesPresented; }
  void Measured(int32_t milliseconds) {
    longestPassMs = std::max(longestPassMs, milliseconds);
    if (milliseconds > kLateAboveMs) ++passesLate;
  }

  uint64_t framesPresented = 0;
  uint64_t passesLate = 0;
  int32_t longestPassMs = 0;
};

}  // namespace zz
