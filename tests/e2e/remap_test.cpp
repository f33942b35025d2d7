// The program's window unmapped and mapped again by another client, with no window manager:
// the splash is on the screen again and the window takes the keyboard back.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

bool DesktopShows(const ScreenImage& screen) {
  return screen.CountOther(kBlack, screen.Rows(kSplashLines.back().y + kSplashBandHeight, kCardBottom)) > 0;
}

using Remap = ProgramTest;

TEST_F(Remap, TheSplashComesBackAndTakesTheKeyboard) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  // Another client that hides the window holding the focus and shows it again.
  XClient other(display());
  const WindowId window = other.FocusedWindow();

  other.Unmap(window);
  ASSERT_TRUE(session().WaitForScreen(DesktopShows)) << "the window did not go: " << Seen();
  other.Map(window);
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) {
    return SplashShown(s) && !DesktopShows(s);
  })) << "the splash did not come back: "
      << Seen();
  EXPECT_TRUE(WaitUntil([&] { return other.FocusedWindow() == window; }))
      << "the window did not take the keyboard";

  keys().Tap("space");
  ASSERT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
  other.Unmap(window);
  other.Map(window);
  ASSERT_TRUE(WaitUntil([&] { return other.FocusedWindow() == window; }))
      << "the window did not take the keyboard";
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
