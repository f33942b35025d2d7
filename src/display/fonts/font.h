// A font: the glyphs of a face file, or of the built-in font, at one size, laid out into lines.
// A line is drawn through the renderer's textures, or laid out for the software renderer's surface
// and drawn there glyph by glyph (drawing/glyph_runs writes those pixels).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "display/drawing/glyph_textures.h"
#include "display/drawing/ink.h"
#include "display/fonts/coverage_source.h"
#include "display/fonts/glyph_cache.h"
#include "display/fonts/kept_lines.h"
#include "display/fonts/line_layout.h"
#include "display/fonts/text_layout.h"

namespace zz {

class Font {
 public:
  Font(std::unique_ptr<CoverageSource> source, std::shared_ptr<const TextureOwner> owner);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Draws the line with its top-left at (x, y) through the renderer: pen at x, images at
  // (pen + left, y + ascender - top), whole-pixel advances, no kerning.
  void Draw(std::u16string_view text, float x, float y, ScreenSize screen, SDL_Color colour);

  // The same line laid out for drawing into the software renderer's surface: the glyph images
  // that touch the screen. A line laid out lately is handed out again as it was.
  std::shared_ptr<const LineLayout> Place(std::u16string_view text, float x, float y, ScreenSize screen,
                                          SDL_Color colour);
  // Draws a glyph of a layout made by Place into the surface, in the ink prepared for its colour.
  void DrawPlaced(const GlyphPlacement& placement, SDL_Surface* target, const Ink& ink);

 private:
  GlyphCache glyphs_;
  GlyphTextures textures_;
  KeptLines keptLines_;
  uint64_t serial_ = 0;
};

}  // namespace zz
