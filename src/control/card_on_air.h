// The card on air as the main loop last presented it, with the output's size, for the threads that
// draw its pictures: published by the main loop only when the card or the size changes, so a pass
// that shows nothing new costs nothing here.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "title/title_state.h"

namespace zz {

struct OnAirReading {
  std::optional<TitleState> state;  // none until the first card is presented
  int64_t revision = 0;
  int32_t width = 0;
  int32_t height = 0;
};

class CardOnAir {
 public:
  // Main loop: the card of a new revision, as presented.
  void Publish(int64_t revision, const TitleState& state);
  // Main loop, each pass: the size of the card's display.
  void SetOutputSize(int32_t width, int32_t height);

  OnAirReading Read() const;

 private:
  mutable std::mutex mutex_;
  OnAirReading reading_;
  // The main loop's own copy, read without the lock.
  int32_t loopWidth_ = 0;
  int32_t loopHeight_ = 0;
};

}  // namespace zz
