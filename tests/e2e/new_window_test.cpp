// A window another program opens while the card is on air (a terminal, a dialog) under window
// managers that put a new window on top: the card stays above it, the screen showing the card
// pixel for pixel, and once that window is closed the keys reach the card again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/program_test.h"
#include "e2e/harness/window_manager_case.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

// Long enough for a window that would show to be drawn, as the operator would see it.
constexpr std::chrono::milliseconds kLookAtTheNewWindow = 1500ms;

class NewWindow : public ProgramTest, public testing::WithParamInterface<WindowManagerCase> {
 protected:
  void PrepareDesktop() override { StartWindowManager(GetParam().command); }

  std::string Xdo(const std::vector<std::string>& arguments) { return RunXTool(display(), arguments); }
  // The managed windows from the bottom up, as the window manager stacks them.
  std::vector<unsigned long> Stacking() {
    std::istringstream list(Xdo({"/usr/bin/xprop", "-root", "_NET_CLIENT_LIST_STACKING"}));
    std::vector<unsigned long> windows;
    for (std::string word; list >> word;) {
      if (word.starts_with("0x")) windows.push_back(std::stoul(word, nullptr, 16));
    }
    return windows;
  }
  // Where the window stands in the stacking from the bottom; -1 when it is not there.
  int StackingPlace(const std::string& window) {
    const std::vector<unsigned long> order = Stacking();
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == std::stoul(window)) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_P(NewWindow, StaysBeneathTheCardAndTheKeysComeBackWhenItCloses) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  const std::string card = VisibleWindowOf(display(), program().pid());
  ASSERT_FALSE(card.empty());
  const ScreenImage onAir = session().Capture();
  ASSERT_TRUE(InitialCardShown(onAir)) << Seen();

  ChildProcess& terminal = session().StartDesktopHelper({"/usr/bin/xterm", "-geometry", "80x24+40+40"});
  std::string opened;
  ASSERT_TRUE(WaitUntil([&] { return !(opened = VisibleWindowOf(display(), terminal.pid())).empty(); },
                        kStartDeadline))
      << "the terminal did not come up:\n"
      << session().HelperOutput();
  EXPECT_GT(StackingPlace(card), StackingPlace(opened)) << "the new window is stacked above the card";
  EXPECT_FALSE(
      session().WaitForScreen([&](const ScreenImage& s) { return !(s == onAir); }, kLookAtTheNewWindow))
      << "the screen changed: " << Seen();

  terminal.Stop();
  EXPECT_TRUE(WaitUntil([&] { return FocusedPid(display()) == program().pid(); }))
      << "the card did not get the keyboard back; it is with pid " << FocusedPid(display());
  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return s.At(0, 0) == kWhite; }))
      << "the key did not reach the card: " << Seen();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Desktops, NewWindow, testing::Values(kOpenbox, kXfwm4), WindowManagerName);

}  // namespace
}  // namespace zz::e2e
