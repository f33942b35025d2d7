// The desktop changes its size during a show (xrandr, as when the mixer's input is reconnected or
// a resolution switched): the card covers the new size, growing and shrinking.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

constexpr int kLargeWidth = 1600;
constexpr int kLargeHeight = 900;

// Every pixel of the screen above the layers, and the whole last row, in the background colour.
bool CoveredInColour(const ScreenImage& screen, int width, int height, Rgb background) {
  return screen.width() == width && screen.height() == height &&
         screen.Count(background, screen.Rows(0, kLayer0Top)) == width * kLayer0Top &&
         screen.Count(background, screen.Rows(height - 1, height)) == width;
}

class DesktopSize : public ProgramTest {
 protected:
  // The server can hold 1600x900; the show starts at 1280x720.
  SessionOptions Options() const override {
    return {.server = {.width = kLargeWidth, .height = kLargeHeight}};
  }
  void PrepareDesktop() override {
    Xrandr({"--newmode", "zz720", "0", "1280", "0", "0", "0", "720", "0", "0", "0"});
    Xrandr({"--addmode", "screen", "zz720"});
    Xrandr({"-s", "1280x720"});
    ASSERT_EQ(session().Capture().width(), kDefaultWidth) << "xrandr did not make the screen smaller";
  }

  void Xrandr(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/xrandr");
    RunXTool(display(), arguments);
  }
  std::optional<ScreenImage> WaitForCover(int width, int height) {
    return session().WaitForScreen(
        [&](const ScreenImage& s) { return CoveredInColour(s, width, height, kGreen); });
  }
};

TEST_F(DesktopSize, TheCardFollowsTheScreenAsItGrowsAndShrinks) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen() << program().StandardError();
  keys().Tap("space");
  keys().Chord({"Control_L"}, "b");
  keys().Chord({"Control_L"}, "b");  // green: neither the desktop's weave nor the black of a bare window
  ASSERT_TRUE(WaitForCover(kDefaultWidth, kDefaultHeight)) << Seen();

  Xrandr({"-s", "1600x900"});
  EXPECT_TRUE(WaitForCover(kLargeWidth, kLargeHeight))
      << "the card does not cover the grown desktop: " << Seen();

  Xrandr({"-s", "1280x720"});
  EXPECT_TRUE(WaitForCover(kDefaultWidth, kDefaultHeight))
      << "the card does not cover the shrunk desktop: " << Seen();

  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
