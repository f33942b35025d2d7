/*
 * Builds the expected coverage of each screen pixel for lines of text without going through the
 * display. AddLine places FreeType glyphs and AddBuiltinLine stamps the built-in bitmap glyphs.
 * Both write only through Set, which clips and drops zero coverage, so lines add up on one grid
 * and a later glyph overwrites an earlier one only where it has ink. Count and Ink read the
 * finished grid back for the tests' comparisons.
 */
#include "support/reference_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "display/fonts/builtin_font.h"
#include "display/fonts/freetype_face.h"

namespace zz::test {

// The sentinels in a new box make the first Add set all four edges: Add(3, 5) on an empty box
// gives (3,5)-(4,6), and a later Add(1, 5) widens it to (1,5)-(4,6).
void Box::Add(int32_t x, int32_t y) {
  left = std::min(left, x);
  top = std::min(top, y);
  right = std::max(right, x + 1);
  bottom = std::max(bottom, y + 1);
}

// An empty box prints its sentinels, which makes an inkless result easy to spot in a failure
// message.
std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}

// The vector value-initialises to zero, so a pixel no line touches reads 0.
ReferenceCoverage::ReferenceCoverage(int32_t width, int32_t height)
    : width_(width),
      height_(height),
      values_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

// The face is opened again on each call. The pen is 64-bit, so pen plus glyph offsets cannot
// overflow before Set clips them.
void ReferenceCoverage::AddLine(const char* face, int32_t size, std::u16string_view text, int32_t x,
                                int32_t y) {
  const auto font = FreeTypeFace::Open(face, size);
  if (font == nullptr) throw std::runtime_error(std::string("cannot open ") + face);
  int64_t pen = x;
  for (const char16_t character : text) {
    const uint32_t index = font->GlyphIndex(character);
    // Glyph index 0 is FreeType's missing glyph. It draws nothing and does not move the pen.
    if (index == 0) continue;
    const GlyphBitmap glyph = font->RenderGlyph(index);
    // Rows are measured from the line's top: with y = 10, ascender 12 and glyph.top 9, the image's
    // first row lands on screen row 13.
    const int64_t top = int64_t{y} + font->ascender() - glyph.top;
    for (int32_t row = 0; row < glyph.height; ++row) {
      for (int32_t column = 0; column < glyph.width; ++column) {
        // The coverage buffer is row-major, glyph.width bytes per row.
        Set(pen + glyph.left + column, top + row,
            glyph.coverage[static_cast<std::size_t>(row * glyph.width + column)]);
      }
    }
    pen += glyph.advance;
  }
}

// Characters outside the built-in range draw nothing and do not advance the pen.
void ReferenceCoverage::AddBuiltinLine(std::u16string_view text, int32_t x, int32_t y) {
  int64_t pen = x;
  for (const char16_t character : text) {
    if (character < kBuiltinFirstCharacter || character > kBuiltinLastCharacter) continue;
    const BuiltinGlyph& glyph = kBuiltinFont[static_cast<std::size_t>(character - kBuiltinFirstCharacter)];
    for (int32_t row = 0; row < kBuiltinGlyphHeight; ++row) {
      for (int32_t column = 0; column < kBuiltinGlyphWidth; ++column) {
        // Each glyph row is one byte with the leftmost column in bit 7: column 0 tests 0x80 and
        // column 3 tests 0x10. A clear bit yields 0, which Set ignores.
        const bool set = (glyph[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
        Set(pen + column, int64_t{y} + row, set ? 255 : 0);
      }
    }
    pen += kBuiltinGlyphWidth;
  }
}

// Counts over the whole grid, so Count(0) gives the number of pixels no glyph covered.
int32_t ReferenceCoverage::Count(uint8_t value) const {
  return static_cast<int32_t>(std::count(values_.begin(), values_.end(), value));
}

// Yields an empty box when no pixel has coverage.
Box ReferenceCoverage::Ink() const {
  Box box;
  for (int32_t y = 0; y < height_; ++y) {
    for (int32_t x = 0; x < width_; ++x) {
      if (At(x, y) != 0) box.Add(x, y);
    }
  }
  return box;
}

// Off the screen is clipped; a glyph's empty pixels leave what an earlier glyph put there.
void ReferenceCoverage::Set(int64_t x, int64_t y, uint8_t value) {
  // The narrowing casts below come only after this bounds check, so both coordinates fit in int32.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || value == 0) return;
  values_[Index(static_cast<int32_t>(x), static_cast<int32_t>(y))] = value;
}

}  // namespace zz::test
