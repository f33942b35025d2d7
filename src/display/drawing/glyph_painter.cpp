#include "display/drawing/glyph_painter.h"

#include <algorithm>
#include <cstddef>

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

// Fully covered pixels take the colour; edge pixels on the bare background take its blend over
// the background from the table, others are blended.
inline void PaintPixels(uint32_t* pixels, const uint8_t* alpha, int32_t length, const Ink& ink) {
  if (alpha == nullptr) {
    const uint32_t keep = ink.keep();
    const uint32_t colour = ink.colour();
    for (int32_t i = 0; i < length; ++i) pixels[i] = (pixels[i] & keep) | colour;
    return;
  }
  const uint32_t ground = ink.ground();
  for (int32_t i = 0; i < length; ++i) {
    const uint32_t old = pixels[i];
    pixels[i] = old == ground ? ink.OverGround(alpha[i]) : ink.Over(old, alpha[i]);
  }
}

void PaintClipped(const GlyphRuns& image, SDL_Surface* target, const SDL_Rect& clip, int32_t x, int32_t y,
                  const Ink& ink) {
  for (const GlyphRuns::Run& run : image.runs()) {
    const int32_t row = y + run.row;
    if (row < clip.y || row >= clip.y + clip.h) continue;
    const int32_t from = std::max(x + run.column, clip.x);
    const int32_t to = std::min(x + run.column + run.length, clip.x + clip.w);
    if (from >= to) continue;
    auto* const pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                     static_cast<std::ptrdiff_t>(row) * target->pitch);
    PaintPixels(pixels + from, image.RunCoverage(run, from - x - run.column), to - from, ink);
  }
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

bool CanPaintGlyphsInto(const SDL_Surface* target) {
  if (target == nullptr || target->pixels == nullptr || target->format == nullptr || SDL_MUSTLOCK(target))
    return false;
  // Blending works on whole bytes: a 30-bit desktop's 10-bit channels are left to the renderer.
  const SDL_PixelFormat& format = *target->format;
  const auto byteChannel = [](uint8_t loss, uint8_t shift) { return loss == 0 && shift % 8 == 0; };
  return format.BytesPerPixel == 4 && byteChannel(format.Rloss, format.Rshift) &&
         byteChannel(format.Gloss, format.Gshift) && byteChannel(format.Bloss, format.Bshift);
}

void PaintGlyph(const GlyphRuns& image, SDL_Surface* target, const SDL_Rect& clip, int32_t x, int32_t y,
                const Ink& ink) {
  if (x < clip.x || y < clip.y || x + image.width() > clip.x + clip.w ||
      y + image.height() > clip.y + clip.h) {
    PaintClipped(image, target, clip, x, y, ink);
    return;
  }
  // Wholly inside: no run needs clipping.
  auto* const origin = static_cast<uint8_t*>(target->pixels) +
                       static_cast<std::ptrdiff_t>(y) * target->pitch + static_cast<std::ptrdiff_t>(x) * 4;
  for (const GlyphRuns::Run& run : image.runs()) {
    auto* const row =
        reinterpret_cast<uint32_t*>(origin + static_cast<std::ptrdiff_t>(run.row) * target->pitch);
    PaintPixels(row + run.column, image.RunCoverage(run, 0), run.length, ink);
  }
}

}  // namespace zz
