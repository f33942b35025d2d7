// Work done every so often while the card runs (a look at the monitor, a word to the screen saver,
// the whole picture sent again), timed on the one clock the presenting rule runs on, in
// milliseconds: never by counting presents, which come once a second on the splash and sixty
// times a second on the card.
#pragma once

#include <cstdint>
#include <optional>

namespace zz {

class Interval {
 public:
  // Due at the first look, then every `period` milliseconds.
  constexpr explicit Interval(uint32_t period) : period_(period) {}
  // Due first a whole period after `start`.
  constexpr Interval(uint32_t period, uint32_t start) : period_(period), last_(start) {}

  // Whether the work is due at `now` (a reading of the clock); when it is, the period starts
  // again from `now`. Readings wrap like a 32-bit millisecond timer: their unsigned difference is
  // the time between them across the wrap too.
  bool Due(uint32_t now) {
    if (last_ && now - *last_ < period_) return false;
    last_ = now;
    return true;
  }
  // The work was done at `now` by other means (an expose that asked for it): the period starts
  // again from there.
  void Restart(uint32_t now) { last_ = now; }

  uint32_t period() const { return period_; }

 private:
  uint32_t period_;
  std::optional<uint32_t> last_;
};

}  // namespace zz
