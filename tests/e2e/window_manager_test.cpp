// The card on desktops with a window manager, started from a focused terminal as a person would:
// it covers the screen at once, takes the keys at once, survives the focus going to the terminal
// and coming back, and ESC leaves the terminal as it was.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "e2e/program_test.h"
#include "e2e/temp_file.h"
#include "e2e/x_tool.h"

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

// A helper process of the desktop (window manager, panel, terminal), ended with the test.
std::unique_ptr<ChildProcess> Start(const std::string& display, const std::vector<std::string>& arguments,
                                    int log) {
  ChildOptions options;
  options.arguments = arguments;
  // No accessibility bus: it would outlive the test's session bus.
  options.environment = {{"DISPLAY", display}, {"NO_AT_BRIDGE", "1"}};
  options.standardOutput = log;
  options.standardError = log;
  options.ownGroup = true;
  return std::make_unique<ChildProcess>(options);
}

class WindowManager : public testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<XvfbServer>(kDefaultWidth, kDefaultHeight);
    client_ = std::make_unique<XClient>(server_->display());
    const std::string& display = server_->display();
    // The terminal is up before the window manager, which takes it on as it starts: a terminal
    // mapped while openbox was still starting was sometimes never shown.
    terminal_ = Start(display, {"/usr/bin/xterm", "-geometry", "80x24+40+40"}, log_.descriptor());
    ASSERT_TRUE(WaitUntil(
        [&] {
          return !(terminalWindow_ = RunXTool(display, {"/usr/bin/xdotool", "search", "--onlyvisible",
                                                        "--pid", std::to_string(terminal_->pid())}))
                      .empty();
        },
        kStartDeadline))
        << "the terminal did not come up:\n"
        << log_.Contents();
    windowManager_ = Start(display, GetParam().windowManager, log_.descriptor());
    ASSERT_TRUE(WaitUntil(
        [&] {
          return !RunXTool(display, {"/usr/bin/xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                      .ends_with("found.");
        },
        kStartDeadline))
        << "the window manager did not come up:\n"
        << log_.Contents();
    if (!GetParam().panel.empty()) panel_ = Start(display, GetParam().panel, log_.descriptor());
    // The person clicks into the terminal and types the command that starts the card. The window
    // manager may still be taking the terminal on: asked again until it has the keyboard.
    ASSERT_TRUE(WaitUntil([&] {
      RunXTool(display, {"/usr/bin/xdotool", "windowactivate", "--sync", terminalWindow_});
      return FocusedPid() == terminal_->pid();
    })) << "the terminal "
        << terminalWindow_ << " (pid " << terminal_->pid() << ") has no focus; pid " << FocusedPid()
        << " has it";
    client_->Type("zizezed");
    client_->Tap("Return");
    program_ = std::make_unique<ProgramRun>(ProgramPath(), display);
  }

  void TearDown() override {
    program_.reset();
    terminal_.reset();
    panel_.reset();
    windowManager_.reset();
  }

  pid_t FocusedPid() {
    const std::string pid =
        RunXTool(server_->display(), {"/usr/bin/xdotool", "getwindowfocus", "getwindowpid"});
    return pid.empty() ? -1 : std::stoi(pid);
  }

  // Waits for a screen; returns it, or none with the last one read kept in `seen_`.
  std::optional<ScreenImage> WaitForScreen(const std::function<bool(const ScreenImage&)>& condition,
                                           std::chrono::milliseconds deadline = kDefaultDeadline) {
    std::optional<ScreenImage> found;
    WaitUntil(
        [&] {
          seen_ = client_->Capture();
          if (condition(*seen_)) found = seen_;
          return found.has_value();
        },
        deadline);
    return found;
  }
  std::string Seen() const { return Describe(seen_); }

  TempFile log_{"zizezed-desktop"};
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<XClient> client_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<ChildProcess> panel_;
  std::unique_ptr<ChildProcess> terminal_;
  std::string terminalWindow_;
  std::unique_ptr<ProgramRun> program_;
  std::optional<ScreenImage> seen_;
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
  ASSERT_TRUE(WaitForScreen(SplashCoversTheScreen, kStartDeadline)) << Seen() << "\n"
                                                                    << program_->StandardError();
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid() == program_->pid(); }))
      << "the card did not get the keyboard; it is with pid " << FocusedPid();
  client_->Tap("space");
  ASSERT_TRUE(WaitForScreen(InitialCardShown)) << Seen();
  client_->Chord({"Control_L"}, "b");  // white
  ASSERT_TRUE(WaitForScreen([](const ScreenImage& s) { return CardCoversTheScreen(s, kWhite); })) << Seen();

  // The person goes to the terminal and back.
  RunXTool(server_->display(), {"/usr/bin/xdotool", "windowactivate", terminalWindow_});
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid() == terminal_->pid(); }))
      << "the terminal did not get the keyboard";
  const std::string card =
      RunXTool(server_->display(), {"/usr/bin/xdotool", "search", "--pid", std::to_string(program_->pid())});
  ASSERT_FALSE(card.empty());
  RunXTool(server_->display(), {"/usr/bin/xdotool", "windowactivate", card.substr(0, card.find('\n'))});
  ASSERT_TRUE(WaitUntil([&] { return FocusedPid() == program_->pid(); }))
      << "the card did not get the keyboard back";
  client_->Chord({"Control_L"}, "b");  // green
  ASSERT_TRUE(WaitForScreen([](const ScreenImage& s) { return CardCoversTheScreen(s, kGreen); })) << Seen();

  client_->Tap("Escape");
  ASSERT_TRUE(program_->WaitForEnd(kDefaultDeadline)) << "ESC did not end the card";
  EXPECT_EQ(program_->exitStatus(), 0);
  EXPECT_TRUE(terminal_->Running());
  EXPECT_EQ(RunXTool(server_->display(), {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid",
                                          std::to_string(terminal_->pid())}),
            terminalWindow_)
      << "the terminal is not on the desktop any more";
  EXPECT_TRUE(WaitForScreen([](const ScreenImage& s) {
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
