// The glyphs of a coverage source, made on first use and kept: each one's shape, and its image as
// runs of inked pixels, the form in which both drawing paths take it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

#include "display/fonts/coverage_source.h"
#include "display/fonts/glyph_runs.h"
#include "display/fonts/line_layout.h"

namespace zz {

struct Glyph {
  char16_t character = 0;
  GlyphShape shape;
  GlyphRuns image;
};

class GlyphCache {
 public:
  // The printable ASCII characters are kept for good; up to kMostOtherGlyphs others at a time,
  // past which they are all made again as used.
  static constexpr char16_t kFirstDirect = 32;
  static constexpr char16_t kLastDirect = 126;
  static constexpr std::size_t kDirectGlyphs = kLastDirect - kFirstDirect + 1;
  static constexpr std::size_t kMostOtherGlyphs = 256;
  static constexpr std::size_t kMostGlyphs = kDirectGlyphs + kMostOtherGlyphs;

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

  void Make(Slot& slot, char16_t character);
  void MakeKnown(Slot& slot, char16_t character);
  void Widen(const GlyphShape& shape);

  std::unique_ptr<CoverageSource> source_;
  LineReach reach_;
  std::array<Slot, kDirectGlyphs> direct_{};
  std::unordered_map<char16_t, Slot> others_;
};

}  // namespace zz
