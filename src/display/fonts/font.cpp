/*
 * Draws a line of text either straight through the renderer's glyph textures or, for the software
 * renderer, as a kept layout of glyph placements drawn later glyph by glyph. Both paths lay out
 * alike through LayOutLine with glyphs from the GlyphCache; they differ only in what is done with
 * each placed glyph.
 */
#include "display/fonts/font.h"

namespace zz {

namespace {

// Tells the fonts of a run apart where an address could be that of a font gone before.
uint64_t NextFontSerial() {
  // Raised before it is returned, so the first font gets serial 1 and each later one a larger one.
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

Font::Font(std::unique_ptr<CoverageSource> source, std::shared_ptr<const TextureOwner> owner)
    : glyphs_(std::move(source)), textures_(std::move(owner)), serial_(NextFontSerial()) {}

void Font::Draw(std::u16string_view text, float x, float y, ScreenSize screen, SDL_Color colour) {
  LayOutLine(
      text, x, y, screen, glyphs_.reach(), [this](char16_t character) { return glyphs_.Find(character); },
      [this, colour](const Glyph& glyph, int32_t left, int32_t top) {
        textures_.Draw(glyph.character, glyph.image, left, top, colour);
      });
}

std::shared_ptr<const LineLayout> Font::Place(std::u16string_view text, float x, float y, ScreenSize screen,
                                              SDL_Color colour) {
  const LineSetting setting{PixelPosition(x), PixelPosition(y), screen, colour};
  if (auto kept = keptLines_.Find(text, setting)) return kept;
  auto layout = std::make_shared<LineLayout>();
  // The serial, not the address, tells which font made the layout, since a later font may get a
  // gone font's address.
  layout->font = serial_;
  layout->colour = colour;
  layout->drawer = this;
  const std::size_t seen = LayOutLine(
      text, x, y, screen, glyphs_.reach(), [this](char16_t character) { return glyphs_.Find(character); },
      [&layout](const Glyph& glyph, int32_t left, int32_t top) {
        layout->glyphs.push_back(
            GlyphPlacement{glyph.character, left, top, glyph.image.width(), glyph.image.height()});
      });
  keptLines_.Keep(text, seen, setting, layout);
  return layout;
}

void Font::DrawPlaced(const GlyphPlacement& placement, SDL_Surface* target, const Ink& ink) {
  const Glyph* const glyph = glyphs_.Find(placement.character);
  if (glyph != nullptr) glyph->image.Draw(target, placement.left, placement.top, ink);
}

}  // namespace zz
