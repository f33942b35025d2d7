// The splash screen of the real program in a real X server, and how it is left.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"
#include "screen/program_main.h"
#include "support/reference_text.h"
#include "support/test_fonts.h"
#include "title/title_state.h"

namespace zz::e2e {
namespace {

using Splash = ProgramTest;

// Every line's ink starts at x = 50 within its band, has pixels of exactly its colour and none
// of the other line colour; everything else on the screen is black, so the window covers it all.
void ExpectSplash(const ScreenImage& screen) {
  int inkInBands = 0;
  for (const SplashLine& line : kSplashLines) {
    SCOPED_TRACE("splash line at y " + std::to_string(line.y));
    const Rect band = SplashBand(screen, line);
    const auto ink = screen.InkBounds(kBlack, band);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GE(ink->left, kSplashX);
    EXPECT_LE(ink->left, kSplashX + 3);
    EXPECT_LE(ink->top, line.y + 10) << *ink;
    EXPECT_GT(screen.Count(line.colour, band), 0);
    const Rgb otherColour = line.colour == kWhite ? kSplashGrey : kWhite;
    EXPECT_EQ(screen.Count(otherColour, band), 0);
    inkInBands += screen.CountOther(kBlack, band);
  }
  EXPECT_EQ(screen.CountOther(kBlack, screen.Whole()), inkInBands) << "ink outside the six lines";
}

TEST_F(Splash, ShowsSixLinesInTheirColoursOnBlack) {
  const auto splash = session().WaitForSplash();
  ASSERT_TRUE(splash) << Seen();
  ExpectSplash(*splash);
}

// Each line's glyphs lie where the face's own metrics in FreeType place them, to the pixel: the
// splash face is Arial, Liberation Sans here (through fontconfig's stand-in for it) and under Wine
// (its copy as C:\windows\Fonts\arial.ttf).
TEST_F(Splash, GlyphsLieWhereTheFacesOwnMetricsPlaceThem) {
  const auto splash = session().WaitForSplash();
  ASSERT_TRUE(splash) << Seen();
  for (const zz::SplashLine& line : zz::kSplashLines) {
    SCOPED_TRACE("splash line at y " + std::to_string(line.y));
    test::ReferenceCoverage reference(splash->width(), splash->height());
    reference.AddLine(test::kSans, kSplashFontSize, line.text, line.x, line.y);
    const test::Box expected = reference.Ink();
    const auto ink = splash->InkBounds(kBlack, splash->Rows(line.y, line.y + kSplashBandHeight));
    ASSERT_TRUE(ink);
    EXPECT_EQ(*ink, (Rect{expected.left, expected.top, expected.right, expected.bottom}));
  }
}

TEST_F(Splash, CoversADesktopOfAnotherSize) {
  Restart({.server = {.width = 1024, .height = 768}});
  const auto splash = session().WaitForSplash();
  ASSERT_TRUE(splash) << Seen();
  ExpectSplash(*splash);
}

TEST_F(Splash, SpaceReplacesItWithTheTitleCard) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  keys().Tap("space");
  EXPECT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
}

TEST_F(Splash, EscapeThereEndsTheProgramRightAfterSpace) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  keys().Tap("Escape");
  EXPECT_FALSE(program().WaitForEnd(std::chrono::milliseconds(500))) << "ESC alone ended the splash";
  EXPECT_TRUE(SplashShown(session().Capture()));
  EndWith(session(), "space");
}

}  // namespace
}  // namespace zz::e2e
