// The ink: the drawing colour in a surface's pixel format, with its blends over the ground (the
// colour the surface was cleared to) made once: most edge pixels of a glyph lie on the bare
// ground, so blending one is a look-up.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace zz {

class Ink {
 public:
  // Makes the blends again only when the colour, ground or format has changed.
  void Prepare(const SDL_PixelFormat& format, SDL_Color colour, SDL_Color ground);

  uint32_t colour() const { return colour_; }
  uint32_t ground() const { return ground_; }
  uint32_t keep() const { return keep_; }
  uint32_t OverGround(uint8_t alpha) const { return overGround_[alpha]; }
  // The colour at that coverage over any pixel, exactly rounded.
  uint32_t Over(uint32_t pixel, uint32_t alpha) const;

 private:
  const SDL_PixelFormat* format_ = nullptr;
  uint32_t formatCode_ = 0;
  SDL_Color colourAsGiven_{0, 0, 0, 0};
  SDL_Color groundAsGiven_{0, 0, 0, 0};
  uint32_t colour_ = 0;
  uint32_t ground_ = 0;
  uint32_t keep_ = 0;  // bits of no colour channel (alpha or padding): they stay as they are
  uint64_t spread_ = 0;
  std::array<uint32_t, 256> overGround_{};
};

}  // namespace zz
