/*
 * Checks ComposeFrame by drawing a TitleState onto an 800x700 offscreen card and reading its
 * pixels back. Each test edits the state and calls Compose, which redraws and refreshes `pixels`;
 * At, InkIn and Count then measure that snapshot. Expected positions come from ReferenceCoverage,
 * which rasterises the same text on its own, so tests compare ink boxes, exact colours or whole
 * frames rather than stored images.
 */
#include "screen/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include "display/offscreen_card.h"
#include "support/manual_clock.h"
#include "support/reference_text.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

using test::Box;
using test::kMono;
using test::kSans;
using test::kSansBold;

constexpr uint32_t kBlack = 0x000000;

// Packs a colour as 0xRRGGBB, the form ReadPixels returns: red 255, green 128, blue 0 gives
// 0xFF8000.
uint32_t Pixel(const Rgb& c) {
  return static_cast<uint32_t>(c.red) << 16 | static_cast<uint32_t>(c.green) << 8 |
         static_cast<uint32_t>(c.blue);
}

class Frame : public testing::Test {
 protected:
  static constexpr int32_t kWidth = 800;
  static constexpr int32_t kHeight = 700;

  void SetUp() override {
    // Face 3 is an empty path, which tests choose to get the built-in font; face 4 names a file
    // that does not exist.
    SetUpTitleState(state, {kSans, kSansBold, kMono, "", "/nonexistent/times.ttf", kSans});
    display = OffscreenCard::Open(kWidth, kHeight, clock);
    ASSERT_NE(display, nullptr);
    display->SetAlphaBlending();
    helpFont = display->LoadFont(state.fontFaces[0], state.fontSizes[1]);
  }

  void Compose() {
    ComposeFrame(state, *display, helpFont);
    pixels = display->ReadPixels();
  }
  // Row-major: (1, 2) is index 2 * 800 + 1 = 1601; callers keep x and y on the surface.
  uint32_t At(int32_t x, int32_t y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)]; }

  // Where FreeType puts the ink of a line whose top-left is (x, y).
  static Box ExpectedInk(const char* face, int32_t size, std::u16string_view text, int32_t x, int32_t y) {
    test::ReferenceCoverage coverage(kWidth, kHeight);
    coverage.AddLine(face, size, text, x, y);
    return coverage.Ink();
  }

  // Pixels in the region that differ from the background.
  Box InkIn(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t background) const {
    Box box;
    // Bounds are half-open and clamped to the surface, so a region may reach past its edges.
    for (int32_t y = std::max(top, 0); y < std::min(bottom, kHeight); ++y) {
      for (int32_t x = std::max(left, 0); x < std::min(right, kWidth); ++x) {
        if (At(x, y) != background) box.Add(x, y);
      }
    }
    return box;
  }
  int32_t Count(uint32_t colour) const {
    return static_cast<int32_t>(std::count(pixels.begin(), pixels.end(), colour));
  }

  TitleState state;
  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
  std::shared_ptr<SizedFont> helpFont;
  std::vector<uint32_t> pixels;
};

TEST_F(Frame, InitialCardPutsBothLayersWhereFreeTypeDoes) {
  Compose();
  const Box name = ExpectedInk(kSansBold, 64, u"Vorname Name", 20, 500);
  const Box subtitle = ExpectedInk(kSans, 24, u"Untertitel", 20, 600);
  // Row 590 separates the name, drawn at y 500, from the subtitle at y 600, so each box holds the
  // ink of one line alone.
  EXPECT_EQ(InkIn(0, 0, kWidth, 590, kBlack), name);
  EXPECT_EQ(InkIn(0, 590, kWidth, kHeight, kBlack), subtitle);
  EXPECT_GT(Count(0xFFFFFF), 500);
  EXPECT_GT(Count(0x8080FF), 50);
  EXPECT_EQ(At(0, 0), kBlack);
  EXPECT_EQ(At(kWidth - 1, kHeight - 1), kBlack);
}

TEST_F(Frame, FullyCoveredPixelsAreExactlyTheTextColourOnEveryBackground) {
  for (int32_t background = 0; background < 4; ++background) {
    for (int32_t colour = 0; colour < 6; ++colour) {
      state.backgroundIndex = background;
      state.layerColourIndex[0] = colour;
      Compose();
      const uint32_t bg = Pixel(PaletteColour(state.backgroundPalette, background));
      EXPECT_EQ(At(0, 0), bg);
      EXPECT_EQ(At(kWidth - 1, kHeight - 1), bg);
      if (colour != 1 || background != 0) {
        EXPECT_GT(Count(Pixel(PaletteColour(state.textPalette, colour))), 500) << background << " " << colour;
      }
    }
  }
}

TEST_F(Frame, HelpOverlayShowsNineGreyLinesUnderTheLayers) {
  state.layerText[1] = u"";
  state.layerY[0] = 40;  // over the first help lines
  Compose();
  const std::vector<uint32_t> withoutHelp = pixels;
  state.helpShown = 1;
  Compose();
  EXPECT_GT(Count(0x7F7F7F), 500);
  // The ninth help line is expected at (50, 340) in Sans 18; with layer 1 emptied, nothing else
  // may ink rows 335 to 380.
  const Box last = ExpectedInk(kSans, 18, kHelpLines[8].text, 50, 340);
  EXPECT_EQ(InkIn(0, 335, kWidth, 380, kBlack), last);
  const Box name = ExpectedInk(kSansBold, 64, u"Vorname Name", 20, 40);
  // Where the name's ink is fully covered it shows white, never the grey below it.
  const int32_t centreY = (name.top + name.bottom) / 2;
  bool sawWhite = false;
  for (int32_t x = name.left; x < name.right; ++x) sawWhite |= At(x, centreY) == 0xFFFFFF;
  EXPECT_TRUE(sawWhite);

  state.helpShown = 0;
  Compose();
  // Hiding help again gives exactly the frame from before, so the overlay leaves nothing behind.
  EXPECT_EQ(pixels, withoutHelp);
}

TEST_F(Frame, LayerOneCoversLayerZero) {
  state.layerText = {u"MMMM", u"MMMM"};
  state.layerSizeIndex = {5, 5};
  state.layerFaceIndex = {0, 0};
  // Both layers now share text, size, face and row, so layer 1, drawn later, must cover every
  // pixel of layer 0.
  state.layerY[1] = 500;
  state.layerColourIndex = {2, 5};  // red under yellow
  Compose();
  EXPECT_EQ(Count(0xFF0000), 0);
  EXPECT_GT(Count(0xFFFF00), 500);
}

TEST_F(Frame, MissingFaceDrawsTheBuiltInFont) {
  state.layerText = {u"", u"A~"};
  state.layerFaceIndex[1] = 3;  // an empty path
  state.layerX[1] = 101;
  state.layerY[1] = 203;
  // Both sizes are checked against one reference line, which AddBuiltinLine draws without a size.
  for (int32_t sizeIndex : {0, 6}) {
    state.layerSizeIndex[1] = sizeIndex;
    Compose();
    test::ReferenceCoverage coverage(kWidth, kHeight);
    coverage.AddBuiltinLine(u"A~", 101, 203);
    ASSERT_GT(coverage.Count(255), 20);
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        // Every pixel is either the full layer colour or background: any nonzero reference
        // coverage must show as 0x8080FF.
        ASSERT_EQ(At(x, y), coverage.At(x, y) != 0 ? 0x8080FFu : kBlack) << x << "," << y;
      }
    }
  }
}

TEST_F(Frame, SizeAndFaceChangesShowInTheNextFrame) {
  Compose();
  const Box before = InkIn(0, 0, kWidth, 590, kBlack);
  state.layerSizeIndex[0] = 6;
  Compose();
  // Size index 6 is expected to draw at 82 pixels; the region reaches 595 to hold the larger
  // glyphs.
  EXPECT_EQ(InkIn(0, 0, kWidth, 595, kBlack), ExpectedInk(kSansBold, 82, u"Vorname Name", 20, 500));
  state.layerFaceIndex[0] = 2;
  Compose();
  EXPECT_EQ(InkIn(0, 0, kWidth, 595, kBlack), ExpectedInk(kMono, 82, u"Vorname Name", 20, 500));
  EXPECT_NE(before, InkIn(0, 0, kWidth, 595, kBlack));
}

TEST_F(Frame, AMillionCharacterLineShowsWhatItsVisiblePartShows) {
  state.layerText[0] = std::u16string(1'000'000, u'W');
  Compose();
  const std::vector<uint32_t> longLine = pixels;
  state.layerText[0] = std::u16string(40, u'W');
  Compose();
  // Equal frames require 40 W's to run past the right edge already, so the remaining characters
  // must change nothing.
  EXPECT_EQ(longLine, pixels);
}

TEST_F(Frame, TextAtTheEndsOfThePositionRangeIsClipped) {
  const int32_t lo = std::numeric_limits<int32_t>::min();
  const int32_t hi = std::numeric_limits<int32_t>::max();
  for (auto [x, y] : {std::pair{lo, lo}, {hi, hi}, {lo, 500}, {hi, 500}, {20, lo}, {20, hi}, {-40, 10}}) {
    state.layerX = {x, x};
    state.layerY = {y, y};
    state.layerFaceIndex[1] = 3;  // built-in font too
    Compose();
    // (-40, 10) lies partly on screen, so it is left out of the all-black check and tested after
    // the loop, whose last case it is.
    if (x != -40) {
      EXPECT_EQ(Count(kBlack), kWidth * kHeight) << x << " " << y;
    }
  }
  EXPECT_GT(Count(0xFFFFFF), 0);  // partly on screen at the left edge
}

}  // namespace
}  // namespace zz
