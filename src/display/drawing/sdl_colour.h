// Colours as SDL hands them around.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zz {

// Channel by channel, alpha included: the four bytes in one compare.
inline bool SameColour(SDL_Color a, SDL_Color b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// An opaque colour of the components, each clamped to 0..255.
inline SDL_Color OpaqueColour(int32_t red, int32_t green, int32_t blue) {
  const auto component = [](int32_t value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); };
  return SDL_Color{component(red), component(green), component(blue), 255};
}

}  // namespace zz
