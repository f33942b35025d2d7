#include "display/fonts/sized_font.h"

namespace zz {

namespace {

uint64_t NextFontSerial() {
  static uint64_t last = 0;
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

}  // namespace zz
