// One card a monitor. A second start by mistake (a double click in a menu) would put its splash
// over the card on air and take its keys. Each card holds a claim on its monitor that the display
// server or the system keeps for exactly as long as the card's process lives (a crash lets it go
// too), and a card that finds its monitor claimed ends before it opens a window. On X11 the claim
// is a selection owned per screen and monitor, the way window and composite managers announce
// themselves (_ZIZEZED_CARD_S0_HDMI-1); on Windows a named mutex; elsewhere (Wayland) nothing can
// be claimed, and nothing is.
#pragma once

#include <cstdint>
#include <memory>

#include "display/failure/display_failure.h"

namespace zz {

class CardClaim {
 public:
  // Once SDL's video has started: the claim on the monitor (numbered as ZIZEZED_DISPLAY numbers
  // them), held until the object goes; when another card holds it, the reason, said on standard
  // error.
  static OrFailure<std::unique_ptr<CardClaim>> Take(int32_t monitor);
  ~CardClaim();
  CardClaim(const CardClaim&) = delete;
  CardClaim& operator=(const CardClaim&) = delete;

 private:
  struct Hold;  // what the display server or the system keeps the claim by
  explicit CardClaim(std::unique_ptr<Hold> hold);
  std::unique_ptr<Hold> hold_;
};

}  // namespace zz
