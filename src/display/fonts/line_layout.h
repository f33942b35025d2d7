// One line of text laid out in a font: the glyph images it puts on the screen, and where. A layout
// has no colour: whoever draws it pairs it with one.
#pragma once

#include <cstdint>
#include <vector>

namespace zz {

// One glyph image of a line, placed on the screen.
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
  std::vector<GlyphPlacement> glyphs;

  // The same glyphs of the same font in the same places.
  bool SameGlyphs(const LineLayout& other) const { return font == other.font && glyphs == other.glyphs; }
};

}  // namespace zz
