// The glyph cache's bound: the printable ASCII glyphs are kept for good, at most kMostOtherGlyphs
// others, and past that the others are made again as they are used, so that a text of many
// different characters cannot make the cache grow without end.
#include "display/fonts/glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>

namespace zz {
namespace {

// A source with a glyph for every character but U+FFFF, whose image tells which character it is
// of, and which counts the images it was asked to make.
class CountingSource : public CoverageSource {
 public:
  static constexpr char16_t kMissing = 0xFFFF;

  int32_t ascender() const override { return 10; }
  int32_t pixelSize() const override { return 12; }
  uint32_t GlyphIndex(uint32_t character) const override {
    ++lookups;
    return character == kMissing ? 0 : character;
  }
  GlyphBitmap RenderGlyph(uint32_t glyphIndex) const override {
    ++renders;
    GlyphBitmap bitmap;
    bitmap.loaded = true;
    bitmap.width = 2;
    bitmap.height = 1;
    bitmap.top = 8;
    bitmap.advance = 3;
    bitmap.coverage = {static_cast<uint8_t>(glyphIndex & 0xFF), static_cast<uint8_t>(glyphIndex >> 8)};
    return bitmap;
  }

  mutable int lookups = 0;
  mutable int renders = 0;
};

class GlyphCacheBound : public testing::Test {
 protected:
  GlyphCacheBound() {
    auto owned = std::make_unique<CountingSource>();
    source = owned.get();
    cache = std::make_unique<GlyphCache>(std::move(owned));
  }

  // The glyph of the character, checked to be that character's.
  void ExpectGlyphOf(char16_t character) {
    const Glyph* glyph = cache->Find(character);
    ASSERT_NE(glyph, nullptr) << int{character};
    EXPECT_EQ(glyph->character, character);
    EXPECT_EQ(glyph->image.Coverage(), (std::vector<uint8_t>{static_cast<uint8_t>(character & 0xFF),
                                                             static_cast<uint8_t>(character >> 8)}));
  }

  // Non-ASCII characters, none of them printable ASCII.
  static char16_t Other(std::size_t i) { return static_cast<char16_t>(0x400 + i); }

  CountingSource* source = nullptr;
  std::unique_ptr<GlyphCache> cache;
};

TEST_F(GlyphCacheBound, KeepsUpToTheBoundOfOtherGlyphsAndMakesNoneAgain) {
  for (std::size_t i = 0; i < GlyphCache::kMostOtherGlyphs; ++i) ExpectGlyphOf(Other(i));
  EXPECT_EQ(source->renders, static_cast<int>(GlyphCache::kMostOtherGlyphs));
  // At the bound, a glyph it holds is found without letting the others go.
  for (std::size_t i = GlyphCache::kMostOtherGlyphs; i-- > 0;) ExpectGlyphOf(Other(i));
  EXPECT_EQ(source->renders, static_cast<int>(GlyphCache::kMostOtherGlyphs));
}

TEST_F(GlyphCacheBound, OneMoreOtherGlyphLetsTheOthersGoButNotTheAsciiOnes) {
  for (char16_t c = GlyphCache::kFirstDirect; c <= GlyphCache::kLastDirect; ++c) ExpectGlyphOf(c);
  for (std::size_t i = 0; i < GlyphCache::kMostOtherGlyphs; ++i) ExpectGlyphOf(Other(i));
  const int made = source->renders;

  ExpectGlyphOf(Other(GlyphCache::kMostOtherGlyphs));
  EXPECT_EQ(source->renders, made + 1);
  ExpectGlyphOf(Other(0));
  EXPECT_EQ(source->renders, made + 2) << "the others were kept past the bound";
  for (char16_t c = GlyphCache::kFirstDirect; c <= GlyphCache::kLastDirect; ++c) ExpectGlyphOf(c);
  EXPECT_EQ(source->renders, made + 2) << "printable ASCII was made again";
}

// A text that cycles through many more characters than the bound costs at most the bound in
// glyphs kept: every pass through it makes each glyph again, and no more than once per use.
TEST_F(GlyphCacheBound, ManyDifferentCharactersAreMadeAgainAsUsedAndAlwaysRight) {
  constexpr std::size_t kCharacters = 5 * GlyphCache::kMostOtherGlyphs + 7;
  for (int pass = 0; pass < 3; ++pass) {
    for (std::size_t i = 0; i < kCharacters; ++i) ExpectGlyphOf(Other(i));
  }
  EXPECT_EQ(source->renders, static_cast<int>(3 * kCharacters));
}

// A character the source has no glyph for is remembered as such like any other, within the bound.
TEST_F(GlyphCacheBound, ACharacterWithoutGlyphCountsAsOneOfTheOthers) {
  EXPECT_EQ(cache->Find(CountingSource::kMissing), nullptr);
  EXPECT_EQ(cache->Find(CountingSource::kMissing), nullptr);
  EXPECT_EQ(source->lookups, 1);
  for (std::size_t i = 0; i < GlyphCache::kMostOtherGlyphs - 1; ++i) ExpectGlyphOf(Other(i));
  EXPECT_EQ(cache->Find(CountingSource::kMissing), nullptr);
  EXPECT_EQ(source->lookups, static_cast<int>(GlyphCache::kMostOtherGlyphs));
  ExpectGlyphOf(Other(GlyphCache::kMostOtherGlyphs));  // past the bound: all let go
  EXPECT_EQ(cache->Find(CountingSource::kMissing), nullptr);
  EXPECT_EQ(source->lookups, static_cast<int>(GlyphCache::kMostOtherGlyphs) + 2);
}

}  // namespace
}  // namespace zz
