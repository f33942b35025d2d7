// Where a glyph's pixels are written into the software renderer's surface. A glyph image is kept
// as the runs of inked pixels on each of its rows and blended straight into the 32-bit surface:
// pixels the glyph does not cover are never touched, fully covered ones are written with the
// colour as it stands, and only the edge pixels are blended (exactly rounded). This is what keeps
// the text's cost small beside clearing the screen on the software renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "display/drawing/ink.h"

namespace zz {

class GlyphRuns {
 public:
  GlyphRuns() = default;
  GlyphRuns(const uint8_t* coverage, int32_t width, int32_t height);

  // Whether the surface's pixels can be written here: 4 bytes a pixel of 8-bit channels, no lock
  // needed.
  static bool CanDrawInto(const SDL_Surface* target);

  // Draws the image with its top-left at (x, y), clipped to the surface, in the prepared ink.
  void Draw(SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) const;

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  // The image as coverage again, row by row: width * height values.
  std::vector<uint8_t> Coverage() const;

 private:
  static constexpr uint32_t kSolid = UINT32_MAX;  // the offset of a fully covered run

  struct Run {
    int32_t row;
    int32_t column;
    int32_t length;
    uint32_t offset;  // of its first pixel in coverage_, or kSolid
  };

  void DrawClipped(SDL_Surface* target, int32_t x, int32_t y, const Ink& ink) const;
  // The run's coverage from its pixel `skip` on; null for a fully covered run.
  const uint8_t* RunCoverage(const Run& run, int32_t skip) const;

  std::vector<Run> runs_;
  std::vector<uint8_t> coverage_;  // the edge runs' coverage, one after another
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace zz
