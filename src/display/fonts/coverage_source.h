// Where a font's glyph images come from: a face file opened with FreeType, or the built-in font.
// Either gives each glyph as a coverage bitmap and knows nothing of the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace zz {

struct GlyphBitmap {
  bool loaded = false;  // false: the glyph failed to load (no image, advance 0)
  int32_t left = 0;     // of the image, right of the pen
  int32_t top = 0;      // of the image, above the baseline
  int32_t width = 0;
  int32_t height = 0;
  int32_t advance = 0;            // whole pixels
  std::vector<uint8_t> coverage;  // width * height, 0..255 (one-bit bitmaps as 0/255)
};

class CoverageSource {
 public:
  virtual ~CoverageSource() = default;

  // The baseline's distance below the line's top.
  virtual int32_t ascender() const = 0;
  virtual int32_t pixelSize() const = 0;

  // The glyph index of a character; 0 means none.
  virtual uint32_t GlyphIndex(uint32_t character) const = 0;
  virtual GlyphBitmap RenderGlyph(uint32_t glyphIndex) const = 0;
};

}  // namespace zz
