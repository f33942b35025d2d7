/*
 * Tests FreeTypeFace against FreeType itself: ReferenceFace opens the same file at the same pixel
 * size directly, and the tests compare ascender, glyph placement, advance and coverage with it.
 * Other cases cover a bitmap-only face, whose one-bit glyphs become 0 or 255 coverage and whose
 * size request falls back to its one strike. The rest cover files that cannot be used, a face cut
 * inside its glyph data, and a fuzzer-found glyph too large to render.
 */
#include "display/fonts/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

using test::kSans;
// A bitmap-only face with one 10-pixel strike and a one-bit 'A' of 10 x 3 pixels.
const std::string kFixedBitmapFont = (test::kFontFixtures / "fixed-10px.bdf").string();

// What FreeType itself makes of the face at a pixel size, to compare against.
class ReferenceFace {
 public:
  // Return codes go unchecked; each test that builds one has already asserted that FreeTypeFace
  // opened the same path and size.
  ReferenceFace(const std::string& path, int size) {
    FT_Init_FreeType(&library_);
    FT_New_Face(library_, path.c_str(), 0, &face_);
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
  }
  // The face is released before the library it belongs to.
  ~ReferenceFace() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

TEST(FreeTypeFace, OpensAScalableFaceAtTheAskedSizeWithFreeTypesAscender) {
  const auto font = FreeTypeFace::Open(kSans, 64);
  ASSERT_NE(font, nullptr);
  const ReferenceFace reference(kSans, 64);
  EXPECT_EQ(font->pixelSize(), 64);
  // FreeType size metrics are 26.6 fixed point, so shifting right by 6 gives whole pixels; for
  // example 3712 would become 58.
  EXPECT_EQ(font->ascender(), reference.face()->size->metrics.ascender >> 6);
  // Keeps the equality above from passing when both sides come out near zero.
  EXPECT_GT(font->ascender(), 40);
}

TEST(FreeTypeFace, RendersGlyphsAsFreeTypesCoverageTopRowFirst) {
  const auto font = FreeTypeFace::Open(kSans, 64);
  ASSERT_NE(font, nullptr);
  const ReferenceFace reference(kSans, 64);
  // 'g' reaches below the baseline and 'Q' has a tail, so placement is checked beyond a glyph that
  // sits wholly on the baseline.
  for (char32_t c : {U'A', U'g', U'Q'}) {
    SCOPED_TRACE(static_cast<char>(c));
    const GlyphBitmap glyph = font->RenderGlyph(font->GlyphIndex(c));
    // FT_LOAD_RENDER leaves an 8-bit anti-aliased bitmap in the face's glyph slot by default.
    ASSERT_EQ(FT_Load_Char(reference.face(), c, FT_LOAD_RENDER), 0);
    const FT_GlyphSlot slot = reference.face()->glyph;
    ASSERT_TRUE(glyph.loaded);
    EXPECT_EQ(glyph.left, slot->bitmap_left);
    EXPECT_EQ(glyph.top, slot->bitmap_top);
    EXPECT_EQ(glyph.advance, slot->advance.x >> 6);
    ASSERT_EQ(glyph.width, static_cast<int32_t>(slot->bitmap.width));
    ASSERT_EQ(glyph.height, static_cast<int32_t>(slot->bitmap.rows));
    ASSERT_EQ(glyph.coverage.size(), static_cast<std::size_t>(glyph.width * glyph.height));
    for (int32_t row = 0; row < glyph.height; ++row) {
      // pitch is the byte stride of a FreeType row and may exceed width, while coverage is packed
      // at exactly width bytes per row, so rows are compared one at a time.
      const unsigned char* expected = slot->bitmap.buffer + row * slot->bitmap.pitch;
      EXPECT_TRUE(std::equal(expected, expected + glyph.width, glyph.coverage.begin() + row * glyph.width))
          << "row " << row;
    }
    // One fully covered pixel shows that coverage keeps FreeType's full 0 to 255 range.
    EXPECT_NE(std::find(glyph.coverage.begin(), glyph.coverage.end(), 255), glyph.coverage.end());
  }
}

TEST(FreeTypeFace, SpaceHasAnAdvanceButNoImage) {
  const auto font = FreeTypeFace::Open(kSans, 64);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap space = font->RenderGlyph(font->GlyphIndex(U' '));
  EXPECT_TRUE(space.loaded);
  EXPECT_GT(space.advance, 0);
  EXPECT_TRUE(space.coverage.empty());
}

TEST(FreeTypeFace, CharactersTheFaceLacksHaveGlyphIndexZero) {
  const auto font = FreeTypeFace::Open(kSans, 24);
  ASSERT_NE(font, nullptr);
  // Glyph index 0 is FreeType's missing-glyph index, so any character the face has must map
  // elsewhere.
  EXPECT_NE(font->GlyphIndex(U'A'), 0u);
  EXPECT_NE(font->GlyphIndex(U'\u00e4'), 0u);
  EXPECT_EQ(font->GlyphIndex(0xE000), 0u);  // private use
  // The highest Unicode code point.
  EXPECT_EQ(font->GlyphIndex(0x10FFFF), 0u);
}

TEST(FreeTypeFace, AGlyphThatFailsToLoadHasNoImageAndNoAdvance) {
  const auto font = FreeTypeFace::Open(kSans, 24);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap glyph = font->RenderGlyph(0xFFFFFF);  // beyond the face's glyphs
  // loaded tells a failed glyph apart from a blank one like space, which is loaded and has an
  // advance.
  EXPECT_FALSE(glyph.loaded);
  EXPECT_EQ(glyph.advance, 0);
  EXPECT_TRUE(glyph.coverage.empty());
}

TEST(FreeTypeFace, OneBitGlyphsBecomeFullOrNoCoverage) {
  const auto font = FreeTypeFace::Open(kFixedBitmapFont, 10);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap glyph = font->RenderGlyph(font->GlyphIndex(U'A'));
  ASSERT_TRUE(glyph.loaded);
  EXPECT_EQ(glyph.left, 1);
  EXPECT_EQ(glyph.top, 5);  // the bitmap sits 2 pixels above the baseline
  EXPECT_EQ(glyph.advance, 11);
  ASSERT_EQ(glyph.width, 10);
  ASSERT_EQ(glyph.height, 3);
  // Rows 8040, 4080 and FFC0 of the fixture: ten pixels each, over two bytes.
  const std::vector<uint8_t> expected = {
      255, 0,   0,   0,   0,   0,   0,   0,   0,   255,  //
      0,   255, 0,   0,   0,   0,   0,   0,   255, 0,    //
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255,  //
  };
  // Each set bit becomes 255 and each clear bit 0, packed ten bytes to a row, with the unused bits
  // of each row's second byte dropped.
  EXPECT_EQ(glyph.coverage, expected);
}

TEST(FreeTypeFace, AFaceRefusingTheSizeTakesTheLargestSmallerOneItAccepts) {
  struct Case {
    int32_t asked;
    int32_t expected;  // 0: no font
  };
  // Every ask of 10 or more, up to 1 << 30, gets the 10-pixel strike; below 10 there is no smaller
  // strike to fall back to, so there is no font.
  for (const Case& c :
       {Case{10, 10}, Case{11, 10}, Case{82, 10}, Case{1 << 30, 10}, Case{9, 0}, Case{1, 0}}) {
    SCOPED_TRACE(c.asked);
    const auto font = FreeTypeFace::Open(kFixedBitmapFont, c.asked);
    if (c.expected == 0) {
      EXPECT_EQ(font, nullptr);
    } else {
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->pixelSize(), c.expected);
      // The strike's own ascender, the same whatever size was asked.
      EXPECT_EQ(font->ascender(), 8);
    }
  }
}

TEST(FreeTypeFace, WhatCannotBeUsedAsAFontOpensAsNone) {
  const test::ScratchDir scratch;
  struct Case {
    const char* what;
    std::string path;
    int32_t size;
  };
  // The truncated cases give FreeType more and more of a real face: none of it, 12 bytes, then
  // 1000 bytes cut inside its tables. Sizes of zero and below are refused even for a good face.
  const std::vector<Case> cases = {
      {"empty path", "", 24},
      {"missing file", (scratch.path() / "missing.ttf").string(), 24},
      {"directory", scratch.path().string(), 24},
      {"text file", scratch.Write("notes.ttf", "not a font at all\n"), 24},
      {"empty file", scratch.Truncated(kSans, 0, "empty.ttf"), 24},
      {"header only", scratch.Truncated(kSans, 12, "header.ttf"), 24},
      {"cut in its tables", scratch.Truncated(kSans, 1000, "tables.ttf"), 24},
      {"size zero", kSans, 0},
      {"negative size", kSans, -64},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FreeTypeFace::Open(c.path, c.size), nullptr) << c.what;
  }
}

TEST(FreeTypeFace, AFaceCutInItsGlyphDataRendersEveryGlyphWithinBounds) {
  const test::ScratchDir scratch;
  const std::string cut = scratch.Truncated(kSans, 100000, "glyphs.ttf");
  const auto font = FreeTypeFace::Open(cut, 64);
  ASSERT_NE(font, nullptr);  // the tables are intact; the outlines past the cut are lost
  const ReferenceFace reference(cut, 64);
  // Covers every glyph the reference counts, including those whose outlines lie past the cut; each
  // must report coverage of exactly width × height bytes, whatever it managed to load.
  for (FT_Long index = 0; index < reference.face()->num_glyphs; ++index) {
    const GlyphBitmap glyph = font->RenderGlyph(static_cast<uint32_t>(index));
    ASSERT_EQ(glyph.coverage.size(),
              static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
  }
}

// Found by the font fuzzer: a few hundred bytes whose 'g' covers thousands of pixels once loaded.
// Rendering it took most of a second and 200 MB; it keeps its advance and draws nothing.
TEST(FreeTypeFace, AGlyphFarLargerThanAnyRealOneHasNoImage) {
  const std::string path = (test::kFontFixtures / "crashes/glyph-of-thousands-of-pixels.ttf").string();
  constexpr int kSize = 24;
  const auto font = FreeTypeFace::Open(path, kSize);
  ASSERT_NE(font, nullptr);
  const ReferenceFace reference(path, kSize);
  const uint32_t index = font->GlyphIndex(U'g');
  ASSERT_EQ(FT_Load_Glyph(reference.face(), index, FT_LOAD_DEFAULT), 0);
  FT_BBox box;
  // The control box is in 26.6 units, so dividing by 64 gives pixels; more than 100 × 24 = 2400
  // pixels tall is far beyond any glyph at size 24.
  FT_Outline_Get_CBox(&reference.face()->glyph->outline, &box);
  ASSERT_GT((box.yMax - box.yMin) / 64, 100 * kSize);  // the fixture still shows the fault
  const GlyphBitmap glyph = font->RenderGlyph(index);
  EXPECT_TRUE(glyph.loaded);
  // The advance still matches FreeType, so text after the glyph keeps its position.
  EXPECT_EQ(glyph.advance, reference.face()->glyph->advance.x >> 6);
  EXPECT_TRUE(glyph.coverage.empty());
  // Width or height is zero, so a caller sizing a buffer from them allocates nothing.
  EXPECT_EQ(glyph.width * glyph.height, 0);
}

TEST(FreeTypeFace, FacesStayUsableWhileOthersComeAndGo) {
  auto first = FreeTypeFace::Open(kSans, 24);
  ASSERT_NE(first, nullptr);
  // Faces are opened and destroyed in between, so teardown of one face must not take away state
  // the first face still renders with.
  for (int i = 0; i < 3; ++i) {
    auto other = FreeTypeFace::Open(kSans, 36);
    ASSERT_NE(other, nullptr);
  }
  const GlyphBitmap glyph = first->RenderGlyph(first->GlyphIndex(U'x'));
  EXPECT_TRUE(glyph.loaded);
  EXPECT_FALSE(glyph.coverage.empty());
}

}  // namespace
}  // namespace zz
