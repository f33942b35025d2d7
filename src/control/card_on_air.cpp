/*
 * Hands the presented card and output size from the main loop to reader threads through one
 * mutex-guarded reading.
 */
#include "control/card_on_air.h"

namespace zz {

void CardOnAir::Publish(int64_t revision, const TitleState& state) {
  const std::lock_guard lock(mutex_);
  reading_.state = state;
  reading_.revision = revision;
}

void CardOnAir::SetOutputSize(int32_t width, int32_t height) {
  // Compares against the main loop's unlocked copy, so an unchanged size takes no lock.
  if (width == loopWidth_ && height == loopHeight_) return;
  loopWidth_ = width;
  loopHeight_ = height;
  const std::lock_guard lock(mutex_);
  reading_.width = width;
  reading_.height = height;
}

OnAirReading CardOnAir::Read() const {
  const std::lock_guard lock(mutex_);
  return reading_;
}

}  // namespace zz
