// Colours as SDL hands them around.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace zz {

// Channel by channel, alpha included.
inline bool SameColour(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// An opaque colour of the components, each clamped to 0..255.
inline SDL_Color OpaqueColour(int32_t red, int32_t green, int32_t blue) {
  const auto component = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  return SDL_Color{component(red), component(green), component(blue), 255};
}

}  // namespace zz
