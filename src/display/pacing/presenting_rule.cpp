/*
 * Paces presents: the timing test picks vertical-sync or timer pacing, then each pass begins with
 * WaitForFrameStart and ends with WaitForTurn. They share the target, its sub-millisecond
 * remainder and the slowest recent pass.
 */
#include "display/pacing/presenting_rule.h"

#include <algorithm>

#include "display/pacing/deadline.h"

namespace zz {

void PresentingRule::RunTimingTest(Clock& clock, const std::function<void()>& presentWaitingForVerticalBlank,
                                   const std::function<bool()>& stop) {
  const Deadline deadline(clock, kTimingTestMilliseconds);
  int32_t run = 0;
  mode_ = PacingMode::timer;
  while (!deadline.passed() && !(stop && stop())) {
    const uint32_t before = clock.Milliseconds();
    presentWaitingForVerticalBlank();
    // A difference within ±1 of 16 means a present of 15 to 17 ms; any other resets the run.
    const int32_t difference = MillisecondsBetween(before, clock.Milliseconds()) - kPeriod;
    run = (difference >= -1 && difference <= 1) ? run + 1 : 0;
    if (run == 3) {
      mode_ = PacingMode::verticalSync;
      break;
    }
  }
  // Timer pacing then counts from now, with no fraction carried.
  remainder_ = 0;
  target_ = clock.Milliseconds();
}

bool PresentingRule::WaitForTurn(Clock& clock) {
  const uint32_t now = clock.Milliseconds();
  passes_.Presented();
  // The first present has no started pass, so nothing is measured.
  if (passStarted_) {
    const int32_t pass = MillisecondsBetween(passStart_, now);
    passes_.Measured(pass);
    slowestPass_.Add(pass);
  }
  passStarted_ = false;
  if (mode_ == PacingMode::verticalSync) return true;
  target_ += kPeriod;
  // 40 per frame against 60 adds 1 ms on frames two and three of each three: 16, 17, 17 makes 50
  // ms, so 1000 ms per 60.
  remainder_ += kRemainderStep;
  if (remainder_ >= kRate) {
    remainder_ -= kRate;
    target_ += 1;
  }
  const int32_t ahead = MillisecondsBetween(now, target_);
  if (ahead > 0 && ahead < kFurthestAhead) {
    clock.Sleep(static_cast<uint32_t>(ahead));
  } else {
    target_ = now;  // a late frame is shown at once and later frames do not make up for it
  }
  return false;
}

void PresentingRule::WaitForFrameStart(Clock& clock) {
  if (mode_ == PacingMode::timer && !slowestPass_.empty()) {
    // Capped at 17 ms: slowest 10 gives a lead of 13, and a target 16 ahead sleeps 3.
    const int32_t lead = std::min(slowestPass_.value() + kFrameStartMargin, kLongestStep);
    const int32_t ahead = MillisecondsBetween(clock.Milliseconds(), NextTarget());
    if (ahead > lead && ahead < kFurthestAhead) clock.Sleep(static_cast<uint32_t>(ahead - lead));
  }
  passStarted_ = true;
  passStart_ = clock.Milliseconds();
}

uint32_t PresentingRule::NextTarget() const {
  // Takes WaitForTurn's next step without changing any state.
  return target_ + kPeriod + (remainder_ + kRemainderStep >= kRate ? 1 : 0);
}

}  // namespace zz
