// The glyphs of a coverage source, made on first use and kept: each one's shape, and its image as
// runs of inked pixels, the form in which both drawing paths take it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "display/drawing/glyph_runs.h"
#include "display/fonts/coverage_source.h"
#include "display/fonts/text_layout.h"

namespace zz {

struct Glyph {
  char16_t character = 0;
  GlyphShape shape;
  GlyphRuns image;
};

class GlyphCache {
 public:
  explicit GlyphCache(std::unique_ptr<CoverageSource> source);

  // The character's glyph, or null when the source has none: the character is then skipped and
  // the pen stays. Valid until the next call.
  const Glyph* Find(char16_t character);

  // How far the glyph images may lie from the pen: widened as glyphs are made.
  const LineReach& reach() const { return reach_; }

 private:
  struct Slot {
    bool known = false;    // looked up in the source
    bool present = false;  // the source has a glyph for the character
    Glyph glyph;
  };

  static constexpr char16_t kFirstDirect = 32;
  static constexpr char16_t kLastDirect = 126;
  static constexpr std::size_t kMostOtherGlyphs = 256;

  void Make(Slot& slot, char16_t character);
  void MakeKnown(Slot& slot, char16_t character);
  void Widen(const GlyphShape& shape);

  std::unique_ptr<CoverageSource> source_;
  LineReach reach_;
  std::array<Slot, kLastDirect - kFirstDirect + 1> direct_{};
  std::unordered_map<char16_t, Slot> others_;
};

}  // namespace zz
