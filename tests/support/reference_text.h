// What a line of text should put on the screen, worked out apart from the display: per screen
// pixel the glyph coverage there, from FreeType's own glyphs placed by the placement rule (image
// top-left at (pen + left, y + ascender - top), whole-pixel advances) or from the built-in font.
#pragma once

#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

namespace zz::test {

// The smallest box around some pixels; right and bottom are exclusive.
struct Box {
  int32_t left = std::numeric_limits<int32_t>::max();
  int32_t top = std::numeric_limits<int32_t>::max();
  int32_t right = std::numeric_limits<int32_t>::min();
  int32_t bottom = std::numeric_limits<int32_t>::min();

  bool empty() const { return left > right; }
  void Add(int32_t x, int32_t y);
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);

class ReferenceCoverage {
 public:
  ReferenceCoverage(int32_t width, int32_t height);

  // Throws std::runtime_error when the face cannot be opened.
  void AddLine(const char* face, int32_t size, std::u16string_view text, int32_t x, int32_t y);
  void AddBuiltinLine(std::u16string_view text, int32_t x, int32_t y);

  uint8_t At(int32_t x, int32_t y) const { return values_[Index(x, y)]; }
  int32_t Count(uint8_t value) const;
  // Around every pixel with some coverage.
  Box Ink() const;

 private:
  std::size_t Index(int32_t x, int32_t y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  void Set(int64_t x, int64_t y, uint8_t value);

  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> values_;
};

}  // namespace zz::test
