#include "display/drawing/glyph_painter.h"

#include <algorithm>
#include <cstddef>

namespace zz {

namespace {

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

void PaintClipped(const GlyphRuns& image, SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) {
  const SDL_Rect& clip = target->clip_rect;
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

bool CanPaintGlyphsInto(const SDL_Surface* target) {
  if (target == nullptr || target->pixels == nullptr || target->format == nullptr || SDL_MUSTLOCK(target))
    return false;
  // Blending works on whole bytes: a 30-bit desktop's 10-bit channels are left to the renderer.
  const SDL_PixelFormat& format = *target->format;
  const auto byteChannel = [](uint8_t loss, uint8_t shift) { return loss == 0 && shift % 8 == 0; };
  return format.BytesPerPixel == 4 && byteChannel(format.Rloss, format.Rshift) &&
         byteChannel(format.Gloss, format.Gshift) && byteChannel(format.Bloss, format.Bshift);
}

void PaintGlyph(const GlyphRuns& image, SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) {
  const SDL_Rect& clip = target->clip_rect;
  if (x < clip.x || y < clip.y || x + image.width() > clip.x + clip.w ||
      y + image.height() > clip.y + clip.h) {
    PaintClipped(image, target, x, y, ink);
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
