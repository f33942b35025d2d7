/*
 * Turns a glyph's coverage bitmap into row runs and blends them straight into a 32-bit surface.
 * The constructor splits each row into blank stretches (dropped), fully covered runs (marked
 * kSolid, with no bytes kept) and edge runs, whose coverage bytes are appended to coverage_. Draw
 * walks the runs directly when the image lies wholly inside the clip rectangle, and through
 * DrawClipped otherwise. Both hand each run to DrawPixels with an Ink prepared for that surface.
 * Coverage rebuilds the full bitmap from the runs.
 */
#include "display/drawing/glyph_runs.h"

#include <algorithm>

namespace zz {

namespace {

// Fully covered pixels take the colour; edge pixels on the bare background take its blend over
// the background from the table, others are blended.
inline void DrawPixels(uint32_t* pixels, const uint8_t* alpha, int32_t length, const Ink& ink) {
  // A null alpha marks a solid run: the colour replaces the channel bits, and the bits in keep
  // (alpha or padding) stay as they were.
  if (alpha == nullptr) {
    const uint32_t keep = ink.keep();
    const uint32_t colour = ink.colour();
    for (int32_t i = 0; i < length; ++i) pixels[i] = (pixels[i] & keep) | colour;
    return;
  }
  const uint32_t ground = ink.ground();
  for (int32_t i = 0; i < length; ++i) {
    const uint32_t old = pixels[i];
    // The whole pixel is compared with the ground, so only untouched background takes the
    // precomputed table; a pixel already drawn on goes through the exact blend.
    pixels[i] = old == ground ? ink.OverGround(alpha[i]) : ink.Over(old, alpha[i]);
  }
}

}  // namespace

GlyphRuns::GlyphRuns(const uint8_t* coverage, int32_t width, int32_t height)
    : width_(width), height_(height) {
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* line = coverage + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    int32_t column = 0;
    // For example, the row 0 0 128 255 255 64 gives a skipped blank [0,2), an edge run at column 2
    // of length 1 (offset 0), a solid run at column 3 of length 2, and an edge run at column 5
    // (offset 1).
    while (column < width) {
      const uint8_t value = line[column];
      int32_t end = column + 1;
      if (value == 0) {
        while (end < width && line[end] == 0) ++end;
      } else if (value == 255) {
        while (end < width && line[end] == 255) ++end;
        runs_.push_back({row, column, end - column, kSolid});
      } else {
        while (end < width && line[end] != 0 && line[end] != 255) ++end;
        // The offset is coverage_'s size before this run's bytes are appended, so it points at the
        // run's first byte.
        runs_.push_back({row, column, end - column, static_cast<uint32_t>(coverage_.size())});
        coverage_.insert(coverage_.end(), line + column, line + end);
      }
      column = end;
    }
  }
}

bool GlyphRuns::CanDrawInto(const SDL_Surface* target) {
  // Surfaces that need locking are refused, since Draw writes their pixels without a lock.
  if (target == nullptr || target->pixels == nullptr || target->format == nullptr || SDL_MUSTLOCK(target))
    return false;
  // Blending works on whole bytes: a 30-bit desktop's 10-bit channels are left to the renderer.
  const SDL_PixelFormat& format = *target->format;
  // A channel qualifies only when it loses no bits and starts on a byte boundary, so each channel
  // is a whole byte, as Ink's byte-lane blend needs.
  const auto byteChannel = [](uint8_t loss, uint8_t shift) { return loss == 0 && shift % 8 == 0; };
  return format.BytesPerPixel == 4 && byteChannel(format.Rloss, format.Rshift) &&
         byteChannel(format.Gloss, format.Gshift) && byteChannel(format.Bloss, format.Bshift);
}

const uint8_t* GlyphRuns::RunCoverage(const Run& run, int32_t skip) const {
  // skip lets a clipped run start partway into its coverage bytes.
  return run.offset == kSolid ? nullptr : coverage_.data() + run.offset + skip;
}

std::vector<uint8_t> GlyphRuns::Coverage() const {
  // Pixels that no run covers stay 0 from the vector's initialisation.
  std::vector<uint8_t> coverage(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (const Run& run : runs_) {
    uint8_t* const start = coverage.data() + static_cast<std::size_t>(run.row) * width_ + run.column;
    const uint8_t* const alpha = RunCoverage(run, 0);
    if (alpha == nullptr) {
      std::fill(start, start + run.length, uint8_t{255});
    } else {
      std::copy(alpha, alpha + run.length, start);
    }
  }
  return coverage;
}

void GlyphRuns::Draw(SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) const {
  const SDL_Rect& clip = target->clip_rect;
  if (x < clip.x || y < clip.y || x + width_ > clip.x + clip.w || y + height_ > clip.y + clip.h) {
    DrawClipped(target, x, y, ink);
    return;
  }
  // Wholly inside: no run needs clipping.
  auto* const origin = static_cast<uint8_t*>(target->pixels) +
                       static_cast<std::ptrdiff_t>(y) * target->pitch + static_cast<std::ptrdiff_t>(x) * 4;
  for (const Run& run : runs_) {
    auto* const row =
        reinterpret_cast<uint32_t*>(origin + static_cast<std::ptrdiff_t>(run.row) * target->pitch);
    DrawPixels(row + run.column, RunCoverage(run, 0), run.length, ink);
  }
}

void GlyphRuns::DrawClipped(SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) const {
  const SDL_Rect& clip = target->clip_rect;
  for (const Run& run : runs_) {
    const int32_t row = y + run.row;
    if (row < clip.y || row >= clip.y + clip.h) continue;
    const int32_t from = std::max(x + run.column, clip.x);
    const int32_t to = std::min(x + run.column + run.length, clip.x + clip.w);
    if (from >= to) continue;
    auto* const pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                     static_cast<std::ptrdiff_t>(row) * target->pitch);
    // For example, with x = -3 and a run at column 1 of length 5 over clip.x = 0, from = 0 and to
    // = 3. Then skip = 0 + 3 - 1 = 2, so three pixels are drawn from the run's third coverage
    // byte.
    DrawPixels(pixels + from, RunCoverage(run, from - x - run.column), to - from, ink);
  }
}

}  // namespace zz
