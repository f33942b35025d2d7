// Reading back what a renderer has drawn, for tests.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zz {

// The renderer's picture as 0x00RRGGBB pixels, row by row, once all it has queued has landed;
// empty when it cannot be read (said on standard error).
std::vector<uint32_t> ReadBackPixels(SDL_Renderer* renderer, int32_t width, int32_t height);

}  // namespace zz
