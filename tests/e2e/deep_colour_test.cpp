// A desktop of 10 bits a channel (30-bit depth in 32-bit pixels) is an ordinary 32-bit mode.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

class DeepColourDesktop : public ProgramTest {
 protected:
  // SDL's software renderer cannot draw into 10-bit channels, so SDL's OpenGL renderer does, and
  // Mesa's driver leaves allocations behind when it is unloaded at exit: not ours to report (every
  // other test checks the program's own memory under the sanitizers).
  SessionOptions Options() const override {
    return {.server = {.depth = 30}, .program = {.environment = {kNoLeakCheck}}};
  }
};

TEST_F(DeepColourDesktop, TakesTheSplashAndTheCardToTheWholeScreen) {
  // White and black are exact in 10 bits a channel; the greys are not, so only they are looked for,
  // and the desktop's weave (white and black too) must be gone everywhere else.
  const auto splash = session().WaitForSplash([](const ScreenImage& s) {
    return s.Count(kWhite, SplashBand(s, kSplashLines.front())) > 0 &&
           s.CountOther(kBlack, s.Rows(kSplashLines.back().y + kSplashBandHeight, kCardBottom)) == 0;
  });
  ASSERT_TRUE(splash) << Seen() << "\n" << program().StandardOutput() << program().StandardError();
  keys().Tap("space");
  const auto card = session().WaitForScreen([](const ScreenImage& s) {
    return s.Count(kWhite, Layer0Region(s)) > 0 && s.CountOther(kBlack, OverlayRegion(s)) == 0;
  });
  ASSERT_TRUE(card) << Seen() << "\n" << program().StandardError();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
