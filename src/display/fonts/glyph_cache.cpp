#include "display/fonts/glyph_cache.h"

#include <algorithm>

namespace zz {

namespace {

// How far from its pen box a glyph not yet made is taken to reach, in multiples of the font's
// size: wide enough for the faces in use, so a line beyond it can be skipped unseen.
constexpr int64_t kUnmadeReachInSizes = 2;

}  // namespace

GlyphCache::GlyphCache(std::unique_ptr<CoverageSource> source) : source_(std::move(source)) {
  const int64_t margin = kUnmadeReachInSizes *
                         std::max({int64_t{1}, int64_t{source_->pixelSize()}, int64_t{source_->ascender()}});
  reach_ = LineReach{-margin, -margin, source_->ascender() + margin};
}

const Glyph* GlyphCache::Find(char16_t character) {
  const bool common = character >= kFirstDirect && character <= kLastDirect;
  // Other characters are bounded in number: past the bound they are all made again as used.
  if (!common && others_.size() >= kMostOtherGlyphs && others_.count(character) == 0) others_.clear();
  Slot& slot = common ? direct_[character - kFirstDirect] : others_[character];
  if (!slot.known) Make(slot, character);
  return slot.present ? &slot.glyph : nullptr;
}

// Cleanup, not handling: a glyph that could not be made in full (memory that ran out) is left
// unknown, so that it is made again when next drawn, and the failure goes on to the one who meets
// it, the renderer that was drawing the line.
void GlyphCache::Make(Slot& slot, char16_t character) {
  slot = Slot{};
  try {
    MakeKnown(slot, character);
  } catch (...) {
    slot = Slot{};
    throw;
  }
}

void GlyphCache::MakeKnown(Slot& slot, char16_t character) {
  slot.known = true;
  slot.glyph.character = character;
  const uint32_t index = source_->GlyphIndex(character);
  if (index == 0) return;
  slot.present = true;
  const GlyphBitmap bitmap = source_->RenderGlyph(index);
  if (!bitmap.loaded) return;  // no image and no advance
  GlyphShape& shape = slot.glyph.shape;
  shape.advance = bitmap.advance;
  const bool image = bitmap.width > 0 && bitmap.height > 0 &&
                     bitmap.coverage.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height;
  if (!image) return;
  shape.left = bitmap.left;
  shape.top = source_->ascender() - bitmap.top;
  shape.width = bitmap.width;
  shape.height = bitmap.height;
  slot.glyph.image = GlyphRuns(bitmap.coverage.data(), bitmap.width, bitmap.height);
  Widen(shape);
}

void GlyphCache::Widen(const GlyphShape& shape) {
  reach_.left = std::min<int64_t>(reach_.left, shape.left);
  reach_.top = std::min<int64_t>(reach_.top, shape.top);
  reach_.bottom = std::max<int64_t>(reach_.bottom, int64_t{shape.top} + shape.height);
}

}  // namespace zz
