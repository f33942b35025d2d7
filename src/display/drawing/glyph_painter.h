// Writing a glyph's pixels into the software renderer's surface: its runs of inked pixels are
// blended straight into the 32-bit surface. Pixels the glyph does not cover are never touched,
// fully covered ones are written with the colour as it stands, and only the edge pixels are
// blended (exactly rounded).
#pragma once

#include <SDL.h>

#include <cstdint>

#include "display/drawing/ink.h"
#include "display/fonts/glyph_runs.h"

namespace zz {

// Whether the surface's pixels can be written here: 4 bytes a pixel of 8-bit channels, no lock
// needed.
bool CanPaintGlyphsInto(const SDL_Surface* target);

// Paints the image with its top-left at (x, y), clipped to the surface, in the prepared ink.
void PaintGlyph(const GlyphRuns& image, SDL_Surface* target, int32_t x, int32_t y, const Ink& ink);

}  // namespace zz
