// The lines a font keeps: at most kMostLines, the one used longest ago leaving first, none longer
// than kLongestText characters, and a layout handed out stays whole however long its holder keeps
// it after the font has let it go.
#include "display/fonts/sized_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zz {
namespace {

constexpr ScreenSize kWideScreen{100000, 100};

// A glyph of one pixel, advancing by one, for every character.
class DotSource : public CoverageSource {
 public:
  int32_t ascender() const override { return 1; }
  int32_t pixelSize() const override { return 1; }
  uint32_t GlyphIndex(uint32_t character) const override { return character; }
  GlyphBitmap RenderGlyph(uint32_t) const override {
    GlyphBitmap bitmap;
    bitmap.loaded = true;
    bitmap.width = 1;
    bitmap.height = 1;
    bitmap.top = 1;
    bitmap.advance = 1;
    bitmap.coverage = {255};
    return bitmap;
  }
};

std::u16string LineNumber(std::size_t i) {
  return u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i));
}

std::shared_ptr<const LineLayout> Layout() {
  return std::make_shared<const LineLayout>();
}

TEST(SizedFontKeptLines, TheLineUsedLongestAgoLeavesForTheOneTooMany) {
  KeptLines kept;
  const LineSetting setting{10, 20, kWideScreen};
  std::vector<std::shared_ptr<const LineLayout>> layouts;
  for (std::size_t i = 0; i < KeptLines::kMostLines; ++i) {
    layouts.push_back(Layout());
    kept.Keep(LineNumber(i), LineNumber(i).size(), setting, layouts.back());
  }
  for (std::size_t i = 0; i < KeptLines::kMostLines; ++i)
    EXPECT_EQ(kept.Find(LineNumber(i), setting), layouts[i]);
  // Line 0 used again: line 1 is now the one used longest ago.
  EXPECT_EQ(kept.Find(LineNumber(0), setting), layouts[0]);

  const auto extra = Layout();
  kept.Keep(LineNumber(KeptLines::kMostLines), LineNumber(KeptLines::kMostLines).size(), setting, extra);
  EXPECT_EQ(kept.Find(LineNumber(1), setting), nullptr);
  EXPECT_EQ(kept.Find(LineNumber(KeptLines::kMostLines), setting), extra);
  EXPECT_EQ(kept.Find(LineNumber(0), setting), layouts[0]);
  for (std::size_t i = 2; i < KeptLines::kMostLines; ++i)
    EXPECT_EQ(kept.Find(LineNumber(i), setting), layouts[i]);
}

// Many more lines than the bound, each kept once: the kept layouts are let go as new ones come,
// so no more than the bound stay alive in the font.
TEST(SizedFontKeptLines, HoldsNoMoreLayoutsThanTheBound) {
  KeptLines kept;
  std::vector<std::weak_ptr<const LineLayout>> handed;
  for (int64_t y = 0; y < 100; ++y) {
    const auto layout = Layout();
    handed.push_back(layout);
    kept.Keep(u"same text", 9, LineSetting{0, y, kWideScreen}, layout);
  }
  std::size_t alive = 0;
  for (const auto& layout : handed) alive += !layout.expired();
  EXPECT_EQ(alive, KeptLines::kMostLines);
  EXPECT_NE(kept.Find(u"same text", LineSetting{0, 99, kWideScreen}), nullptr);
  EXPECT_EQ(kept.Find(u"same text", LineSetting{0, 99 - KeptLines::kMostLines, kWideScreen}), nullptr);
}

TEST(SizedFontKeptLines, ALineLongerThanTheKeptTextIsNotKept) {
  KeptLines kept;
  const LineSetting setting{0, 0, kWideScreen};
  const std::u16string longest(KeptLines::kLongestText, u'x');
  const std::u16string longer(KeptLines::kLongestText + 1, u'x');
  const auto layout = Layout();
  kept.Keep(longest, longest.size(), setting, layout);
  kept.Keep(longer, longer.size(), setting, Layout());
  EXPECT_EQ(kept.Find(longest, setting), layout);
  EXPECT_EQ(kept.Find(longer, setting), nullptr);
  // A long text of which the layout looked at no more than the kept text is kept: the rest lay
  // beyond the screen.
  const std::u16string endless(100 * KeptLines::kLongestText, u'y');
  kept.Keep(endless, KeptLines::kLongestText, setting, layout);
  EXPECT_EQ(kept.Find(endless, setting), layout);
}

// Through the font, as the drawing side asks: a layout it handed out and then let go of stays
// whole for its holder, and the same line laid out anew is the same.
TEST(SizedFontKeptLines, ALayoutLetGoOfByTheFontStaysWholeForItsHolder) {
  SizedFont font(std::make_unique<DotSource>());
  const auto held = font.Place(u"held line", 5, 7, kWideScreen);
  ASSERT_EQ(held->glyphs.size(), 9u);
  EXPECT_EQ(font.Place(u"held line", 5, 7, kWideScreen), held);
  const LineLayout copy = *held;

  for (std::size_t i = 0; i < 3 * KeptLines::kMostLines; ++i) font.Place(LineNumber(i), 5, 7, kWideScreen);
  const auto again = font.Place(u"held line", 5, 7, kWideScreen);
  EXPECT_NE(again, held) << "kept past the bound";
  EXPECT_TRUE(held->SameGlyphs(copy));
  EXPECT_TRUE(again->SameGlyphs(copy));

  const std::u16string longer(KeptLines::kLongestText + 1, u'z');
  const auto first = font.Place(longer, 0, 0, kWideScreen);
  EXPECT_EQ(first->glyphs.size(), longer.size());
  const auto second = font.Place(longer, 0, 0, kWideScreen);
  EXPECT_NE(second, first) << "a line longer than the kept text was kept";
  EXPECT_TRUE(second->SameGlyphs(*first));
}

}  // namespace
}  // namespace zz
