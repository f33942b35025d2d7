#include "display/drawing/ink.h"

#include "display/drawing/sdl_colour.h"

namespace zz {

namespace {

// The four bytes of a pixel spread into 16-bit lanes, so that all of them blend in one go
// whatever the order of the surface's channels.
inline uint64_t Spread(uint32_t pixel) {
  const uint64_t p = pixel;
  return (p & 0xFF) | (p & 0xFF00) << 8 | (p & 0xFF0000) << 16 | (p & 0xFF000000) << 24;
}

inline uint32_t Gather(uint64_t lanes) {
  return static_cast<uint32_t>((lanes & 0xFF) | (lanes >> 8 & 0xFF00) | (lanes >> 16 & 0xFF0000) |
                               (lanes >> 24 & 0xFF000000));
}

constexpr uint64_t kLaneLow = 0x00FF00FF00FF00FF;
constexpr uint64_t kLaneRounding = 0x0080008000800080;

// colour * alpha + ground * (255 - alpha), divided by 255 and rounded exactly, lane by lane
// (no lane exceeds 16 bits on the way).
inline uint32_t Blend(uint64_t colour, uint32_t ground, uint32_t alpha) {
  uint64_t lanes = colour * alpha + Spread(ground) * (255 - alpha) + kLaneRounding;
  lanes = (lanes + (lanes >> 8 & kLaneLow)) >> 8 & kLaneLow;
  return Gather(lanes);
}

}  // namespace

void Ink::Prepare(const SDL_PixelFormat& format, SDL_Color colour, SDL_Color ground) {
  if (format_ == &format && formatCode_ == format.format && SameColour(colour, colourAsGiven_) &&
      SameColour(ground, groundAsGiven_))
    return;
  format_ = &format;
  formatCode_ = format.format;
  colourAsGiven_ = colour;
  groundAsGiven_ = ground;
  keep_ = ~(format.Rmask | format.Gmask | format.Bmask);
  colour_ = static_cast<uint32_t>(colour.r) << format.Rshift |
            static_cast<uint32_t>(colour.g) << format.Gshift |
            static_cast<uint32_t>(colour.b) << format.Bshift;
  spread_ = Spread(colour_);
  // As the renderer's clear writes it.
  ground_ = SDL_MapRGBA(&format, ground.r, ground.g, ground.b, 255);
  for (uint32_t alpha = 0; alpha < overGround_.size(); ++alpha) overGround_[alpha] = Over(ground_, alpha);
}

uint32_t Ink::Over(uint32_t pixel, uint32_t alpha) const {
  return (Blend(spread_, pixel, alpha) & ~keep_) | (pixel & keep_);
}

}  // namespace zz
