// A desktop of 10 bits a channel (30-bit depth in 32-bit pixels) is an ordinary 32-bit mode.
#include <gtest/gtest.h>

#include <thread>

#include "e2e/program_test.h"

namespace zz::e2e {
namespace {

using DeepColourDesktop = ProgramTest;

TEST_F(DeepColourDesktop, TakesTheSplashAndTheCardToTheWholeScreen) {
  // SDL's software renderer cannot draw into 10-bit channels, so SDL's OpenGL renderer does, and
  // Mesa's driver leaves allocations behind when it is unloaded at exit: not ours to report (every
  // other test checks the program's own memory under the sanitizers).
  Restart(kDefaultWidth, kDefaultHeight, 30, {{"ASAN_OPTIONS", "detect_leaks=0"}});
  // White and black are exact in 10 bits a channel; the greys are not, so only they are looked for,
  // and the desktop's weave (white and black too) must be gone everywhere else.
  const auto splash = session().WaitForScreen(
      [](const ScreenImage& s) {
        return s.Count(kWhite, SplashBand(s, kSplashLines.front())) > 0 &&
               s.CountOther(kBlack, s.Rows(kSplashLines.back().y + kSplashBandHeight, kCardBottom)) == 0;
      },
      kStartDeadline);
  ASSERT_TRUE(splash) << Seen() << "\n" << program().StandardOutput() << program().StandardError();
  ASSERT_TRUE(WaitUntil([&] { return keys().ClientWindowHasFocus(); }));
  std::this_thread::sleep_for(kFocusSettle);  // the program hears of its focus after X does
  keys().Tap("space");
  const auto card = session().WaitForScreen([](const ScreenImage& s) {
    return s.Count(kWhite, Layer0Region(s)) > 0 && s.CountOther(kBlack, OverlayRegion(s)) == 0;
  });
  ASSERT_TRUE(card) << Seen() << "\n" << program().StandardError();
  keys().Tap("Escape");
  ASSERT_TRUE(program().WaitForEnd(kDefaultDeadline)) << program().StandardError();
  EXPECT_EQ(program().exitStatus(), 0) << "signal " << program().endingSignal();
  EXPECT_EQ(program().StandardOutput(), "");
}

}  // namespace
}  // namespace zz::e2e
