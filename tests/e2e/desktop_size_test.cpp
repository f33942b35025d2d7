// The desktop changes its size during a show (xrandr, as when the mixer's input is reconnected or
// a resolution switched): the card covers the new size, growing and shrinking.
#include <gtest/gtest.h>

#include "e2e/program_test.h"
#include "e2e/x_tool.h"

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

TEST(DesktopSize, TheCardFollowsTheScreenAsItGrowsAndShrinks) {
  // The server can hold 1600x900; the show starts at 1280x720.
  const XvfbServer server(kLargeWidth, kLargeHeight);
  const std::string& display = server.display();
  RunXTool(display,
           {"/usr/bin/xrandr", "--newmode", "zz720", "0", "1280", "0", "0", "0", "720", "0", "0", "0"});
  RunXTool(display, {"/usr/bin/xrandr", "--addmode", "screen", "zz720"});
  RunXTool(display, {"/usr/bin/xrandr", "-s", "1280x720"});
  XClient keys(display);
  ASSERT_EQ(keys.Capture().width(), kDefaultWidth) << "xrandr did not make the screen smaller";

  ProgramRun program(ProgramPath(), display);
  ASSERT_TRUE(
      WaitUntil([&] { return SplashShown(keys.Capture()) && keys.ClientWindowHasFocus(); }, kStartDeadline))
      << program.StandardError();
  keys.Tap("space");
  keys.Chord({"Control_L"}, "b");
  keys.Chord({"Control_L"}, "b");  // green: neither the desktop's weave nor the black of a bare window
  ASSERT_TRUE(
      WaitUntil([&] { return CoveredInColour(keys.Capture(), kDefaultWidth, kDefaultHeight, kGreen); }));

  RunXTool(display, {"/usr/bin/xrandr", "-s", "1600x900"});
  EXPECT_TRUE(WaitUntil([&] { return CoveredInColour(keys.Capture(), kLargeWidth, kLargeHeight, kGreen); }))
      << "the card does not cover the grown desktop: " << Describe(keys.Capture());

  RunXTool(display, {"/usr/bin/xrandr", "-s", "1280x720"});
  EXPECT_TRUE(WaitUntil([&] {
    return CoveredInColour(keys.Capture(), kDefaultWidth, kDefaultHeight, kGreen);
  })) << "the card does not cover the shrunk desktop: "
      << Describe(keys.Capture());

  keys.Tap("Escape");
  ASSERT_TRUE(program.WaitForEnd(kDefaultDeadline));
  EXPECT_EQ(program.exitStatus(), 0);
}

}  // namespace
}  // namespace zz::e2e
