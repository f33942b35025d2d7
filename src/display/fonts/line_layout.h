// One line of text laid out for the software renderer's surface: the glyph images it puts there.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "display/drawing/sdl_colour.h"

namespace zz {

class Font;

// One glyph image of a line, placed on the surface.
struct GlyphPlacement {
  char16_t character = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const GlyphPlacement& other) const = default;
};

// Never changed once made, so a font can hand the same layout to every frame that draws the same
// line.
struct LineLayout {
  uint64_t font = 0;  // the font's serial: unlike its address, never that of another font
  SDL_Color colour{0, 0, 0, 0};
  std::vector<GlyphPlacement> glyphs;
  Font* drawer = nullptr;  // not compared; whoever draws the line holds the font

  bool SamePicture(const LineLayout& other) const {
    return font == other.font && SameColour(colour, other.colour) && glyphs == other.glyphs;
  }
};

}  // namespace zz
