// The built-in 8x16 font as a coverage source: the glyph of a character of 32..127 is its
// pattern, coverage 255 where a bit is set, in a cell whose top is the line's top; every glyph
// advances the pen by 8. Other characters have no glyph.
#pragma once

#include "display/fonts/builtin_font.h"
#include "display/fonts/coverage_source.h"

namespace zz {

class BuiltinFace final : public CoverageSource {
 public:
  int32_t ascender() const override { return kBuiltinGlyphHeight; }
  int32_t pixelSize() const override { return kBuiltinGlyphHeight; }
  uint32_t GlyphIndex(uint32_t character) const override;
  GlyphBitmap RenderGlyph(uint32_t glyphIndex) const override;
};

}  // namespace zz
