// Lines laid out lately, handed out again as they were. A layout depends on where the line is
// drawn, and on the characters the layout looked at, none after them (the pen had left the screen
// there); glyph images never change, so neither does the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/fonts/line_layout.h"
#include "display/fonts/text_layout.h"

namespace zz {

// Everything a layout depends on besides its text.
struct LineSetting {
  int64_t x = 0;
  int64_t y = 0;
  ScreenSize screen;
};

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

}  // namespace zz
