// xscreensaver as a desktop session starts it, without its systemd helper (no login manager here,
// so no request over the bus reaches it), in blank mode at its shortest timeout. The splash and the
// card stay on the screen well past that timeout and the keys still reach the program; once the
// program has ended, the same daemon blanks the screen at its timeout.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/harness/program_test.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

// The shortest timeout xscreensaver takes (a shorter one it reads as its default of hours), and
// how long the screen is watched past the last key: the timeout and a margin for a daemon that
// looks late on a busy machine.
constexpr std::chrono::milliseconds kSaverTimeout = 5s;
constexpr std::chrono::milliseconds kWatch = kSaverTimeout + 4s;

constexpr const char* kSaverSettings =
    "timeout: 0:00:05\n"
    "mode: blank\n"
    "lock: False\n"
    "fade: False\n"
    "unfade: False\n"
    "splash: False\n";

class ScreenSaver : public ProgramTest {
 protected:
  void PrepareDesktop() override {
    home_.Write(".xscreensaver", kSaverSettings);
    session().StartDesktopHelper({"/usr/bin/xscreensaver", "-no-splash"}, {{"HOME", home_.path()}});
    ASSERT_TRUE(WaitUntil([&] { return !SaverState().empty(); }, kStartDeadline))
        << "xscreensaver did not come up:\n"
        << session().HelperOutput();
  }

  // The daemon's own word: "XScreenSaver 6.06: screen non-blanked since ..." or "... blanked since
  // ..."; empty while none runs.
  std::string SaverState() { return RunXTool(display(), {"/usr/bin/xscreensaver-command", "-time"}); }

  // Every screen read for the whole time satisfies the condition, and the program is still there.
  ::testing::AssertionResult ScreenStays(const std::function<bool(const ScreenImage&)>& shown) {
    if (session().WaitForScreen([&](const ScreenImage& s) { return !shown(s); }, kWatch))
      return ::testing::AssertionFailure()
             << "the screen changed: " << Seen() << "; xscreensaver: " << SaverState();
    if (!program().Running()) return ::testing::AssertionFailure() << "the program ended";
    return ::testing::AssertionSuccess();
  }

  TempFolder home_{"zizezed-saver-home"};
};

bool BackgroundIs(const ScreenImage& screen, Rgb colour) {
  return screen.At(0, 0) == colour && screen.At(screen.width() - 1, screen.height() - 1) == colour;
}

TEST_F(ScreenSaver, NeverBlanksTheSplashOrTheCardAndTakesNoKey) {
  ASSERT_TRUE(session().WaitForSplash()) << Seen();
  EXPECT_TRUE(ScreenStays(SplashShown)) << "on the splash";

  keys().Tap("space");
  ASSERT_TRUE(session().WaitForScreen(InitialCardShown)) << "SPACE did not start the card: " << Seen();
  EXPECT_TRUE(ScreenStays(InitialCardShown)) << "on the card";

  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return BackgroundIs(s, kWhite); }))
      << "the first key after the wait did not reach the card: " << Seen();
  EndWithEscape();

  // The daemon was watching all along: without the card it blanks the screen.
  EXPECT_TRUE(WaitUntil([&] { return SaverState().find(": screen blanked since") != std::string::npos; },
                        kSaverTimeout + 10s))
      << "xscreensaver: " << SaverState();
}

}  // namespace
}  // namespace zz::e2e
