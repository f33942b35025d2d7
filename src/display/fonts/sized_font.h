// A font: the glyphs of a face file, or of the built-in font, at one size, laid out into lines.
// It gives glyphs and line layouts and knows nothing of the screen they are drawn on: the drawing
// side writes the glyph images into a surface or into a renderer's textures. The lines it laid out
// lately are kept (KeptLines) and handed out again as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/fonts/coverage_source.h"
#include "display/fonts/glyph_cache.h"
#include "display/fonts/line_layout.h"

namespace zz {

// Everything a layout depends on besides its text.
struct LineSetting {
  int64_t x = 0;
  int64_t y = 0;
  ScreenSize screen;
};

// Lines laid out lately, handed out again as they were. A layout depends on where the line is
// drawn, and on the characters the layout looked at, none after them (the pen had left the screen
// there); glyph images never change, so neither does the layout.
class KeptLines {
 public:
  // The card draws up to 11 lines in one font (the help and both layers); longer lines than the
  // kept text are laid out each time, so that what is kept stays small.
  static constexpr std::size_t kMostLines = 12;
  static constexpr std::size_t kLongestText = 1024;

  // The layout kept for the text in that setting, or null.
  std::shared_ptr<const LineLayout> Find(std::u16string_view text, const LineSetting& setting);
  // Keeps the layout of the text, which looked at its first `seen` characters; the line used
  // longest ago leaves to make room.
  void Keep(std::u16string_view text, std::size_t seen, const LineSetting& setting,
            std::shared_ptr<const LineLayout> layout);

 private:
  struct Line {
    LineSetting setting;
    std::u16string seen;  // the characters the layout looked at
    bool whole = false;   // all of the text: a longer one would add glyphs
    std::shared_ptr<const LineLayout> layout;
    uint64_t lastUse = 0;
  };

  static bool SameSetting(const LineSetting& a, const LineSetting& b);
  static bool Fits(const Line& line, std::u16string_view text);

  std::vector<Line> lines_;
  uint64_t uses_ = 0;
};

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
