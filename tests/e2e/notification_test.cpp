// A notification popping up while the card is on air (dunst, as a desktop session runs it, sent
// by notify-send): its popup is an override-redirect window that asks to be above everything,
// full-screen windows too, and no window manager stacks it. The screen stays the card pixel for
// pixel while the popup is up, with and without a window manager, and the keys still reach the
// card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/harness/program_test.h"
#include "e2e/harness/temp_file.h"
#include "e2e/harness/window_manager_case.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

// Long enough for a window that would show to be drawn, as the operator would see it.
constexpr std::chrono::milliseconds kLookAtTheNewWindow = 1500ms;

class Notification : public ProgramTest, public testing::WithParamInterface<WindowManagerCase> {
 protected:
  // The desktop's session bus with dunst on it, then the window manager.
  void PrepareDesktop() override {
    session().StartDesktopHelper({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + Address()});
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(bus_.path() + "/bus"); }, kStartDeadline))
        << session().HelperOutput();
    session().StartDesktopHelper({"/usr/bin/dunst"}, {{"DBUS_SESSION_BUS_ADDRESS", Address()}});
    StartWindowManager(GetParam().command);
  }

  std::string Address() const { return "unix:path=" + bus_.path() + "/bus"; }
  // A notification that stays until it is closed, as an error's does.
  void Notify() {
    session().StartDesktopHelper({"/usr/bin/notify-send", "--expire-time=0", "Backup failed", "Disk full"},
                                 {{"DBUS_SESSION_BUS_ADDRESS", Address()}});
  }
  bool PopupUp() {
    return !RunXTool(display(), {"/usr/bin/xdotool", "search", "--onlyvisible", "--class", "Dunst"}).empty();
  }

  TempFolder bus_{"zizezed-bus"};
};

TEST_P(Notification, ItsPopupNeverReachesTheScreenOverTheCard) {
  ASSERT_TRUE(session().StartTitle()) << Seen();
  const ScreenImage onAir = session().Capture();
  ASSERT_TRUE(InitialCardShown(onAir)) << Seen();

  Notify();
  ASSERT_TRUE(WaitUntil([&] { return PopupUp(); }, kStartDeadline)) << "no popup came up:\n"
                                                                    << session().HelperOutput();
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) { return s == onAir; }))
      << "the popup is drawn over the card: " << Seen();
  EXPECT_FALSE(
      session().WaitForScreen([&](const ScreenImage& s) { return !(s == onAir); }, kLookAtTheNewWindow))
      << "the screen changed: " << Seen();
  EXPECT_TRUE(PopupUp()) << "the popup went: the card was not tried with it up";

  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return s.At(0, 0) == kWhite; }))
      << "the key did not reach the card: " << Seen();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Desktops, Notification, testing::Values(kNoWindowManager, kOpenbox, kXfwm4),
                         WindowManagerName);

}  // namespace
}  // namespace zz::e2e
