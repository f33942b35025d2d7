// A font: the glyphs of a face file, or of the built-in font, at one size, laid out into lines.
// It gives glyphs and line layouts and knows nothing of the screen they are drawn on: the drawing
// side writes the glyph images into a surface or into a renderer's textures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "display/fonts/coverage_source.h"
#include "display/fonts/glyph_cache.h"
#include "display/fonts/kept_lines.h"
#include "display/fonts/line_layout.h"
#include "display/fonts/text_layout.h"

namespace zz {

class SizedFont {
 public:
  explicit SizedFont(std::unique_ptr<CoverageSource> source);
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  // Tells the fonts of a run apart where an address could be that of a font gone before.
  uint64_t serial() const { return serial_; }

  // Lays out the line with its top-left at (x, y): pen at x, images at (pen + left, y + ascender -
  // top), whole-pixel advances, no kerning. Calls place(glyph, left, top) for each glyph image
  // that touches the screen; returns how many characters were looked at.
  template <typename Place>
  std::size_t LayOut(std::u16string_view text, float x, float y, ScreenSize screen, Place&& place) {
    return LayOutLine(
        text, x, y, screen, glyphs_.reach(), [this](char16_t character) { return glyphs_.Find(character); },
        place);
  }

  // The same line as a layout: the glyph images that touch the screen. A line laid out lately is
  // handed out again as it was.
  std::shared_ptr<const LineLayout> Place(std::u16string_view text, float x, float y, ScreenSize screen);

  // The glyph of a character, as a layout places it; null when the font has none. Valid until
  // the next call.
  const Glyph* Find(char16_t character) { return glyphs_.Find(character); }

 private:
  GlyphCache glyphs_;
  KeptLines keptLines_;
  uint64_t serial_ = 0;
};

}  // namespace zz
