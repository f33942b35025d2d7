/*
 * Reads a renderer's whole picture into 0x00RRGGBB words, flushing first so that queued drawing is
 * included.
 */
#include "display/drawing/pixel_readback.h"

#include <cstddef>

#include "display/failure/sdl_failure.h"

namespace zz {

std::vector<uint32_t> ReadBackPixels(SDL_Renderer* renderer, int32_t width, int32_t height) {
  SDL_RenderFlush(renderer);
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) != 0) {
    ReportSdlFailure("cannot read the pixels back");
    return {};
  }
  // The unused top byte of RGB888 is cleared, so pixels compare by colour alone.
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  return pixels;
}

}  // namespace zz
