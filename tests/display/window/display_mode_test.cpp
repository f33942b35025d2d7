/*
 * Checks ChooseDisplayMode and ModeBitsPerPixel. ChooseDisplayMode returns the index of a listed
 * mode of exactly the asked size, chosen by depth first and by nearness of refresh second.
 * ModeBitsPerPixel turns an SDL pixel format and a screen depth into the bits that choice
 * compares.
 */
#include "display/window/display_mode.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace zz {
namespace {

// One table row: name becomes the test's name, and chosen is the index expected in modes, or none.
struct ModeCase {
  const char* name;
  std::vector<ListedMode> modes;
  std::optional<std::size_t> chosen;
};

// Lets gtest print a failing case by its name rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const ModeCase& c) {
  return out << c.name;
}

class DisplayModeChoice : public testing::TestWithParam<ModeCase> {};

// Every row asks for 1920x1080 at 32 bits and 60 Hz.
TEST_P(DisplayModeChoice, TakesTheExactSizeAtTheDeepestDepthNearestSixtyHertz) {
  EXPECT_EQ(ChooseDisplayMode(GetParam().modes, 1920, 1080, 32, 60), GetParam().chosen);
}

// Depth is tried in the order 32, 24, 16, and 8 is never taken. A refresh of 0 is unknown and
// loses to any known one, even though 144 is 84 Hz from 60 and 0 only 60. A tie, such as 61 and
// 59, goes to the mode listed first.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayModeChoice,
    testing::Values(
        ModeCase{"NearestRefresh", {{1920, 1080, 32, 75}, {1920, 1080, 32, 59}, {1920, 1080, 32, 60}}, 2},
        ModeCase{"FirstListedOnATie", {{1920, 1080, 32, 61}, {1920, 1080, 32, 59}}, 0},
        ModeCase{"KnownRefreshBeatsUnknown", {{1920, 1080, 32, 0}, {1920, 1080, 32, 144}}, 1},
        ModeCase{"UnknownRefreshStillServes", {{1920, 1080, 32, 0}}, 0},
        ModeCase{"OnlyTheExactSize", {{1920, 1200, 32, 60}, {1280, 1080, 32, 60}, {1920, 1080, 32, 50}}, 2},
        ModeCase{
            "ThirtyTwoBitsBeforeNearerRefreshAtTwentyFour", {{1920, 1080, 24, 60}, {1920, 1080, 32, 30}}, 1},
        ModeCase{"TwentyFourWhenNoThirtyTwo", {{1920, 1080, 16, 60}, {1920, 1080, 24, 75}}, 1},
        ModeCase{"SixteenWhenNothingDeeper", {{1920, 1080, 8, 60}, {1920, 1080, 16, 60}}, 1},
        ModeCase{"NoneAtOtherDepthsOrSizes", {{1920, 1080, 8, 60}, {1024, 768, 32, 60}}, std::nullopt},
        ModeCase{"NoneListed", {}, std::nullopt}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// Four-byte formats count as 32 whatever depth is passed, so a depth-24 desktop reporting RGB888
// still meets a 32-bit request. Three-byte RGB24 stays 24, and the 15- and 16-bit formats both
// count as 16.
TEST(DisplayModeBitsPerPixel, FourByteFormatsOfEightOrTenBitChannelsCountAsThirtyTwo) {
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_RGB888, 24), 32);  // what X11 reports for a depth-24 desktop
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_ARGB8888, 24), 32);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_BGR888, 24), 32);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_ARGB2101010, 24), 32);  // a 30-bit desktop
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_RGB24, 24), 24);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_RGB565, 24), 16);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_RGB555, 24), 16);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_INDEX8, 24), 8);
}

// Only an unknown format lets the screen depth decide: 30 rounds up to 32, and other depths pass
// through unchanged.
TEST(DisplayModeBitsPerPixel, AnUnknownFormatCountsByTheScreenDepth) {
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_UNKNOWN, 30), 32);  // SDL has no name for a 30-bit X visual
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_UNKNOWN, 24), 24);
  EXPECT_EQ(ModeBitsPerPixel(SDL_PIXELFORMAT_UNKNOWN, 0), 0);  // not an X server: never chosen
}

}  // namespace
}  // namespace zz
