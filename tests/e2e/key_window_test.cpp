// The key window through a show: it opens with the card, black while the splash is up, shows the
// matte from SPACE on, hides the pointer, stays above a window opened during the show as the card
// does, and is gone with the card after ESC; the operator's monitor is left as it was. Without a
// key number the key's monitor is left alone too.
#include <gtest/gtest.h>

#include <string>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/two_monitors.h"
#include "e2e/harness/window_manager_case.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

// Long enough for a window that would show to be drawn, as the operator would see it.
constexpr std::chrono::milliseconds kLookAtTheNewWindow = 1500ms;

Rect Rows(Rect monitor, int top, int bottom) {
  return {monitor.left, monitor.top + top, monitor.right, monitor.top + bottom};
}

using KeyWindow = KeyAndFill;

TEST_F(KeyWindow, BlackOnTheSplashThenTheMatteWithoutPointerAndGoneWithTheCard) {
  const auto splash = WaitForSplashAndBlackKey();
  ASSERT_TRUE(splash) << "no splash on the fill with the key black: " << Seen() << program().StandardError();
  EXPECT_TRUE(DesktopOutside(*splash, desktop_, {fill(), key()})) << "the operator's monitor changed";

  keys().Tap("space");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    return s.Count(kWhite, Rows(key(), kLayer0Top, kLayer1Top)) > 0 &&
           s.Count(kWhite, Rows(key(), kLayer1Top, kCardBottom)) > 0 &&
           AllBlack(s, Rows(key(), 0, kLayer0Top));
  })) << "the key does not show the card's matte: "
      << Seen();

  XClient pointer(display());
  pointer.MovePointer(OutputPlace(0).width() / 2, OutputPlace(0).height() / 2);
  ASSERT_GT(pointer.VisiblePointerPixels(), 0) << "no pointer over the operator's monitor";
  pointer.MovePointer(key().left + key().width() / 2, key().top + key().height() / 2);
  EXPECT_EQ(pointer.VisiblePointerPixels(), 0) << "the pointer shows over the key";

  EndWithEscape();
  EXPECT_TRUE(WaitUntil([&] { return session().Capture() == desktop_; }))
      << "the card or its key is still on the screen: " << Seen();
}

// An empty key number is no key: the card on its monitor, and every other monitor as it was.
class KeyWindowNotOpened : public KeyAndFill {
 protected:
  Environment ProgramEnvironment() const override {
    return {{"ZIZEZED_DISPLAY", std::to_string(Desktop().fill)}, {"ZIZEZED_KEY_DISPLAY", ""}};
  }
};

TEST_F(KeyWindowNotOpened, WithAnEmptyKeyNumber) {
  const auto splash = session().WaitForSplash([&](const ScreenImage& s) { return SplashShownOn(s, fill()); });
  ASSERT_TRUE(splash) << Seen() << program().StandardError();
  EXPECT_TRUE(DesktopOutside(*splash, desktop_, {fill()})) << "something shows beside the card";
  EXPECT_EQ(WindowNamed(display(), "zizezed key"), "");
  keys().Tap("space");  // ESC ends the card, not the splash
  EndWithEscape();
}

class KeyWindowUnderOpenbox : public KeyAndFill {
 protected:
  KeyDesktop Desktop() const override { return kFillAndKey; }
  void PrepareDesktop() override {
    KeyAndFill::PrepareDesktop();
    if (HasFatalFailure()) return;
    StartWindowManager(kOpenbox.command);
  }
};

// A terminal opened across the two monitors, as an update notice or a dialog might open.
TEST_F(KeyWindowUnderOpenbox, ANewWindowStaysBeneathTheCardAndItsKey) {
  ASSERT_TRUE(StartCardInWhite()) << Seen() << program().StandardError();
  const WindowId card = std::stoul(WindowNamed(display(), "zizezed"));
  const WindowId keyWindow = std::stoul(WindowNamed(display(), "zizezed key"));
  const ScreenImage onAir = session().Capture();

  ChildProcess& terminal = session().StartDesktopHelper(
      {"/usr/bin/xterm", "-geometry", "80x24+" + std::to_string(fill().right - 200) + "+40"});
  std::string opened;
  ASSERT_TRUE(WaitUntil([&] { return !(opened = VisibleWindowOf(display(), terminal.pid())).empty(); },
                        kStartDeadline))
      << "the terminal did not come up:\n"
      << session().HelperOutput();
  const int terminalPlace = keys().StackingPlace(std::stoul(opened));
  EXPECT_GT(keys().StackingPlace(card), terminalPlace) << "the new window is stacked above the card";
  EXPECT_GT(keys().StackingPlace(keyWindow), terminalPlace) << "the new window is stacked above the key";
  EXPECT_FALSE(
      session().WaitForScreen([&](const ScreenImage& s) { return !(s == onAir); }, kLookAtTheNewWindow))
      << "the screen changed: " << Seen();

  terminal.Stop();
  EXPECT_TRUE(WaitUntil([&] { return keys().FocusedWindow() == card; }))
      << "the card did not get the keyboard back; it is on " << keys().FocusedWindow();
  keys().Type("W");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    return !(s.Part(fill()) == onAir.Part(fill())) && KeyShowsTheFill(s, fill(), key());
  })) << "the key did not reach the card and its key: "
      << Seen();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
