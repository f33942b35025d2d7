// Writing a glyph's pixels into the software renderer's surface: its runs of inked pixels are
// blended straight into the 32-bit surface in the ink, the drawing colour prepared for that
// surface. Pixels the glyph does not cover are never touched, fully covered ones are written with
// the colour as it stands, and only the edge pixels are blended (exactly rounded).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "display/fonts/glyph_runs.h"

namespace zz {

// The ink: the drawing colour in a surface's pixel format, with its blends over the ground (the
// colour the surface was cleared to) made once: most edge pixels of a glyph lie on the bare
// ground, so blending one is a look-up.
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

// Whether the surface's pixels can be written here: 4 bytes a pixel of 8-bit channels, no lock
// needed.
bool CanPaintGlyphsInto(const SDL_Surface* target);

// Paints the image with its top-left at (x, y), clipped to `clip` (inside the surface), in the
// prepared ink.
void PaintGlyph(const GlyphRuns& image, SDL_Surface* target, const SDL_Rect& clip, int32_t x, int32_t y,
                const Ink& ink);

}  // namespace zz
