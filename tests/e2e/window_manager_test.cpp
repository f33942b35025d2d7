// The card on desktops with a window manager, started from a focused terminal as a person would:
// it covers the screen at once, takes the keys at once, survives the focus going to the terminal
// and coming back, and ESC leaves the terminal as it was.
#include <gtest/gtest.h>

#include <vector>

#include "e2e/harness/program_test.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

struct Desktop {
  const char* name;
  std::vector<std::string> windowManager;
  std::vector<std::string> panel;  // none when empty
};

std::ostream& operator<<(std::ostream& out, const Desktop& desktop) {
  return out << desktop.name;
}

class WindowManager : public ProgramTest, public testing::WithParamInterface<Desktop> {
 protected:
  void PrepareDesktop() override {
    // The terminal is up before the window manager, which takes it on as it starts: a terminal
    // mapped while openbox was still starting was sometimes never shown.
    terminal_ = &session().StartDesktopHelper({"/usr/bin/xterm", "-geometry", "80x24+40+40"});
    ASSERT_TRUE(
        WaitUntil([&] { return !(terminalWindow_ = VisibleWindowOf(display(), terminal_->pid())).empty(); },
                  kStartDeadline))
        << "the terminal did not come up:\n"
        << session().HelperOutput();
    StartWindowManager(GetParam().windowManager);
    if (HasFatalFailure()) return;
    if (!GetParam().panel.empty()) session().StartDesktopHelper(GetParam().panel);
    // The person clicks into the terminal and types the command that starts the card. The window
    // manager may still be taking the terminal on: asked again until it has the keyboard.
    ASSERT_TRUE(WaitUntil([&] {
      Xdo({"/usr/bin/xdotool", "windowactivate", "--sync", terminalWindow_});
      return FocusedPid(display()) == terminal_->pid();
    })) << "the terminal "
        << terminalWindow_ << " (pid " << terminal_->pid() << ") has no focus; pid " << FocusedPid(display())
        << " has it";
    keys().Type("zizezed");
    keys().Tap("Return");
  }

  std::string Xdo(const std::vector<std::string>& arguments) { return RunXTool(display(), arguments); }

  ChildProcess* terminal_ = nullptr;
  std::string terminalWindow_;
};

// Black everywhere but the splash's lines: no panel, terminal or desktop shows anywhere.
bool SplashCoversTheScreen(const ScreenImage& screen) {
  int inLines = 0;
  for (const SplashLine& line : kSplashLines) inLines += screen.CountOther(kBlack, SplashBand(screen, line));
  return SplashShown(screen) && screen.CountOther(kBlack, screen.Whole()) == inLines;
}

// The card's background to the very corners and edges, no matter what other window there is.
bool CardCoversTheScreen(const ScreenImage& screen, Rgb background) {
  const int right = screen.width() - 1, bottom = screen.height() - 1;
  for (const auto& [x, y] :
       std::vector<std::pair<int, int>>{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
    if (!(screen.At(x, y) == background)) return false;
  }
  return screen.Count(background, screen.Rows(0, 1)) == screen.width() &&
         screen.Count(background, screen.Rows(bottom, bottom + 1)) == screen.width() &&
         screen.CountOther(background, screen.Rows(0, kLayer0Top)) == 0;
}

TEST_P(WindowManager, TheCardCoversTheScreenTakesTheKeysAtOnceAndLeavesTheDesktopAsItWas) {
  ASSERT_TRUE(session().WaitForScreen(SplashCoversTheScreen, kStartDeadline)) << Seen() << "\n"
                                                                              << program().StandardError();
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid(display()) == program().pid(); }))
      << "the card did not get the keyboard; it is with pid " << FocusedPid(display());
  keys().Tap("space");
  ASSERT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
  keys().Chord({"Control_L"}, "b");  // white
  ASSERT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return CardCoversTheScreen(s, kWhite); }))
      << Seen();

  // The person goes to the terminal and back.
  Xdo({"/usr/bin/xdotool", "windowactivate", terminalWindow_});
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid(display()) == terminal_->pid(); }))
      << "the terminal did not get the keyboard";
  const std::string card = Xdo({"/usr/bin/xdotool", "search", "--pid", std::to_string(program().pid())});
  ASSERT_FALSE(card.empty());
  Xdo({"/usr/bin/xdotool", "windowactivate", card.substr(0, card.find('\n'))});
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid(display()) == program().pid(); }))
      << "the card did not get the keyboard back";
  keys().Chord({"Control_L"}, "b");  // green
  ASSERT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return CardCoversTheScreen(s, kGreen); }))
      << Seen();

  EndWithEscape();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(terminal_->Running());
  EXPECT_EQ(VisibleWindowOf(display(), terminal_->pid()), terminalWindow_)
      << "the terminal is not on the desktop any more";
  EXPECT_TRUE(WaitUntil([&] {
    const ScreenImage s = session().Capture();
    return s.Count(kGreen, s.Rows(0, kLayer0Top)) < s.width();
  })) << "the card stays on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowManager,
    testing::Values(Desktop{"openbox", {"/usr/bin/openbox"}, {}}, Desktop{"icewm", {"/usr/bin/icewm"}, {}},
                    Desktop{"xfwm4", {"/usr/bin/dbus-run-session", "--", "/usr/bin/xfwm4"}, {}},
                    Desktop{"mutter_with_a_panel",
                            {"/usr/bin/dbus-run-session", "--", "/usr/bin/mutter", "--x11", "--replace"},
                            {"/usr/bin/tint2"}}),
    [](const testing::TestParamInfo<Desktop>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::e2e
