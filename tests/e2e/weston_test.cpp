// The program as a native Wayland client of Weston's desktop shell. Weston runs on its X11
// backend inside the test's Xvfb: its output is a window on that screen, so the screen read back
// is what Weston shows, and keys sent to that screen reach Weston's seat; and on headless Weston.
#include <gtest/gtest.h>

#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

bool CornersAre(const ScreenImage& screen, Rgb colour) {
  const int right = screen.width() - 1;
  const int bottom = screen.height() - 1;
  return screen.At(0, 0) == colour && screen.At(right, 0) == colour && screen.At(0, bottom) == colour &&
         screen.At(right, bottom) == colour;
}

// Both lines in their colours. Weston draws its own pointer where it is (a client cannot move it),
// so the rest of the screen is not looked at.
bool CardShown(const ScreenImage& screen) {
  return screen.Count(kWhite, Layer0Region(screen)) > 0 && screen.Count(kLightBlue, Layer1Region(screen)) > 0;
}

class WestonDesktop : public ProgramTest {
 protected:
  // SDL's Wayland video loads EGL and Mesa's driver: no leak check (see kNoLeakCheck).
  SessionOptions Options() const override {
    return {.onWeston = true, .program = {.environment = {kNoLeakCheck}}};
  }
  // The desktop shell is up once its panel and background are drawn.
  void PrepareDesktop() override {
    ASSERT_TRUE(WaitUntil([&] { return !CornersAre(session().Capture(), kBlack); }, kStartDeadline));
  }
};

// Weston's panel and background are gone under the card; SPACE and CTRL+B reach it; ESC ends it
// with status 0 and nothing written to either stream (no word about decorations).
TEST_F(WestonDesktop, CardCoversTheOutputTakesKeysAndEscapeEndsIt) {
  const auto splash = session().WaitForScreen(
      [](const ScreenImage& s) { return SplashShown(s) && CornersAre(s, kBlack); }, kStartDeadline);
  ASSERT_TRUE(splash) << "stderr: " << program().StandardError();
  // Weston gives the new full-screen surface the keyboard on its own time: SPACE until it lands.
  ASSERT_TRUE(WaitUntil([&] {
    keys().Tap("space");
    return session().WaitForScreen(CardShown, std::chrono::milliseconds(300)).has_value();
  }));
  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) {
    return CornersAre(s, kWhite) && s.Count(kBlack, s.Rows(0, 10)) == 0 &&
           s.Count(kBlack, s.Rows(710, 720)) == 0;
  }));
  EndWithEscape();
}

// SDL's Wayland video crashes in its start on a compositor without an input seat; the program
// must not let it and ends as without a display instead.
TEST(WestonHeadless, CompositorWithoutInputSeatGivesTheFailureLine) {
  WestonCompositor weston(std::nullopt, kDefaultWidth, kDefaultHeight);
  ProgramRun program(ProgramPath(), std::nullopt, {.environment = weston.ClientEnvironment()});
  ASSERT_TRUE(program.WaitForEnd(kStartDeadline));
  EXPECT_EQ(program.exitStatus(), 1) << "signal " << program.endingSignal();
  const std::string out = program.StandardOutput();
  EXPECT_EQ(out.rfind("DXERROR err=", 0), 0u) << out;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "not exactly one line: \"" << out << "\"";
  EXPECT_NE(program.StandardError().find("no input seat"), std::string::npos) << program.StandardError();
}

}  // namespace
}  // namespace zz::e2e
