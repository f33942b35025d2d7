/*
 * Serves the built-in font's patterns as coverage glyphs. A character maps to an index offset by
 * one, and rendering expands that glyph's row bytes into 8-wide coverage. A blank pattern gives
 * only an advance.
 */
#include "display/fonts/builtin_face.h"

#include <algorithm>

namespace zz {

namespace {

// Index 0 means none, so the glyph of the first character has index 1.
constexpr uint32_t kFirstIndex = 1;

bool Blank(const BuiltinGlyph& pattern) {
  return std::all_of(pattern.begin(), pattern.end(), [](uint8_t bits) { return bits == 0; });
}

std::vector<uint8_t> Coverage(const BuiltinGlyph& pattern) {
  std::vector<uint8_t> coverage;
  coverage.reserve(static_cast<std::size_t>(kBuiltinGlyphWidth) * kBuiltinGlyphHeight);
  for (const uint8_t bits : pattern) {
    for (int32_t column = 0; column < kBuiltinGlyphWidth; ++column)
      coverage.push_back((bits & (0x80u >> column)) != 0 ? 255 : 0);
  }
  return coverage;
}

}  // namespace

uint32_t BuiltinFace::GlyphIndex(uint32_t character) const {
  const auto first = static_cast<uint32_t>(kBuiltinFirstCharacter);
  const auto last = static_cast<uint32_t>(kBuiltinLastCharacter);
  // For example, 'A' (65) gets index 65 - 32 + 1 = 34, and anything outside 32..127 gets 0.
  return character >= first && character <= last ? character - first + kFirstIndex : 0;
}

GlyphBitmap BuiltinFace::RenderGlyph(uint32_t glyphIndex) const {
  // Index 0 and any index past the 96 glyphs render as not loaded.
  if (glyphIndex < kFirstIndex || glyphIndex >= kFirstIndex + kBuiltinGlyphCount) return GlyphBitmap{};
  const BuiltinGlyph& pattern = kBuiltinFont[glyphIndex - kFirstIndex];
  GlyphBitmap glyph;
  glyph.loaded = true;
  glyph.advance = kBuiltinGlyphWidth;
  if (Blank(pattern)) return glyph;  // the space: an advance and no image
  glyph.top = ascender();
  glyph.width = kBuiltinGlyphWidth;
  glyph.height = kBuiltinGlyphHeight;
  glyph.coverage = Coverage(pattern);
  return glyph;
}

}  // namespace zz
