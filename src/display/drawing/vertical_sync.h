// Switching a renderer's presents between waiting for the vertical blank and not, as the
// presenting rule asks for each present.
#pragma once

#include <SDL.h>

namespace zz {

class VerticalSync {
 public:
  // Off at first. A renderer without a blank (the software one) is never switched: SDL would
  // only pretend a blank with a timer.
  VerticalSync(SDL_Renderer* renderer, bool waitsForBlank)
      : renderer_(renderer), waitsForBlank_(waitsForBlank) {}

  // A renderer that refuses the switch is left as it is from then on, said once on standard error.
  void Set(bool on);

 private:
  SDL_Renderer* renderer_;
  bool waitsForBlank_;
  bool on_ = false;
};

}  // namespace zz
