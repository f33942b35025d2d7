// Colours as SDL hands them around.
#pragma once

#include <SDL.h>

namespace zz {

// Channel by channel, alpha included.
inline bool SameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace zz
