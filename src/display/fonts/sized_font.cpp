#include "display/fonts/sized_font.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zz {

namespace {

// Fonts are made on more than one thread (the main loop, the drawer of the card's pictures).
uint64_t NextFontSerial() {
  static std::atomic<uint64_t> last = 0;
  return ++last;
}

}  // namespace

SizedFont::SizedFont(std::unique_ptr<CoverageSource> source)
    : glyphs_(std::move(source)), serial_(NextFontSerial()) {}

std::shared_ptr<const LineLayout> SizedFont::Place(std::u16string_view text, float x, float y,
                                                   ScreenSize screen) {
  const LineSetting setting{PixelPosition(x), PixelPosition(y), screen};
  if (auto kept = keptLines_.Find(text, setting)) return kept;
  auto layout = std::make_shared<LineLayout>();
  layout->font = serial_;
  const std::size_t seen =
      LayOut(text, x, y, screen, [&layout](const Glyph& glyph, int32_t left, int32_t top) {
        layout->glyphs.push_back(
            GlyphPlacement{glyph.character, left, top, glyph.image.width(), glyph.image.height()});
      });
  keptLines_.Keep(text, seen, setting, layout);
  return layout;
}

std::shared_ptr<const LineLayout> KeptLines::Find(std::u16string_view text, const LineSetting& setting) {
  for (Line& line : lines_) {
    if (!SameSetting(line.setting, setting) || !Fits(line, text)) continue;
    line.lastUse = ++uses_;
    return line.layout;
  }
  return nullptr;
}

void KeptLines::Keep(std::u16string_view text, std::size_t seen, const LineSetting& setting,
                     std::shared_ptr<const LineLayout> layout) {
  if (seen > kLongestText) return;
  Line line{setting, std::u16string(text.substr(0, seen)), seen == text.size(), std::move(layout), ++uses_};
  if (lines_.size() < kMostLines) {
    lines_.push_back(std::move(line));
    return;
  }
  auto oldest = std::min_element(lines_.begin(), lines_.end(),
                                 [](const Line& a, const Line& b) { return a.lastUse < b.lastUse; });
  *oldest = std::move(line);
}

bool KeptLines::SameSetting(const LineSetting& a, const LineSetting& b) {
  return a.x == b.x && a.y == b.y && a.screen.width == b.screen.width && a.screen.height == b.screen.height;
}

// The text starts with the characters the layout looked at, and is as long as they are when they
// were all of its text.
bool KeptLines::Fits(const Line& line, std::u16string_view text) {
  const std::size_t seen = line.seen.size();
  if (line.whole ? text.size() != seen : text.size() < seen) return false;
  // Equality only: memcmp, where the string's own comparison orders character by character.
  return seen == 0 || std::memcmp(text.data(), line.seen.data(), seen * sizeof(char16_t)) == 0;
}

}  // namespace zz
