// The card drawn into memory with the software renderer, off any window and any main loop: its
// picture, and its key's matte when made with a key, read back as pixels (a preview of the card,
// the tests' and the benchmarks' screen). Each has fonts and a renderer of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/card_display.h"
#include "display/pacing/clock.h"

namespace zz {

class OffscreenCard final : public CardDisplay {
 public:
  // The card at the size given, paced by the timer on the clock (which must outlive it), with the
  // key into a second picture when asked; no window, no keyboard. Null when the pictures cannot be
  // made.
  static std::unique_ptr<OffscreenCard> Open(int32_t width, int32_t height, Clock& clock,
                                             bool withKey = false);

  // The picture as 0x00RRGGBB pixels, row by row.
  std::vector<uint32_t> ReadPixels();
  // The key's matte, the same way; empty without a key.
  std::vector<uint32_t> ReadKeyPixels();

 private:
  using CardDisplay::CardDisplay;
};

}  // namespace zz
