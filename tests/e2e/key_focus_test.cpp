// The key window never takes the keyboard, with and without a window manager: not as it opens
// (just before the card's window), not when it is clicked, not when it is hidden and shown again
// as a pager may, and not when the card's own window is shown again and takes the keyboard back.
// Throughout, the keys reach the card and the key shows what they did.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/two_monitors.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

struct Desktop {
  const char* name;
  std::vector<std::string> windowManager;  // none when empty
};

std::ostream& operator<<(std::ostream& out, const Desktop& desktop) {
  return out << desktop.name;
}

WindowId Id(const std::string& window) {
  return window.empty() ? 0 : std::stoul(window);
}

class KeyFocus : public KeyAndFill, public testing::WithParamInterface<Desktop> {
 protected:
  KeyDesktop Desktop() const override { return kFillAndKey; }

  void PrepareDesktop() override {
    KeyAndFill::PrepareDesktop();
    if (HasFatalFailure() || GetParam().windowManager.empty()) return;
    session().StartDesktopHelper(GetParam().windowManager);
    ASSERT_TRUE(WaitUntil([&] { return keys().WindowManagerAtWork(); }, kStartDeadline))
        << "the window manager did not come up:\n"
        << session().HelperOutput();
  }

  // Looks at the keyboard's window until `holds`, counting the looks that find it on the key window.
  bool WatchUntil(const std::function<bool()>& holds, std::chrono::milliseconds deadline = kDefaultDeadline) {
    return WaitUntil(
        [&] {
          if (keyWindow_ == 0) keyWindow_ = Id(WindowNamed(display(), "zizezed key"));
          if (keyWindow_ != 0 && keys().FocusedWindow() == keyWindow_) ++keyWindowFocused_;
          return holds();
        },
        deadline);
  }

  // A key typed now shows on the card, and the key shows the card changed.
  void ExpectTypingReachesTheCard(const char* after) {
    const ScreenImage before = keys().Capture(fill());
    keys().Type("W");
    EXPECT_TRUE(WatchUntil([&] {
      const ScreenImage s = session().Capture();
      return !(s.Part(fill()) == before) && KeyShowsTheFill(s, fill(), key());
    })) << "typing after "
        << after << " did not show on the card and its key: " << Seen();
  }

  WindowId keyWindow_ = 0;
  int keyWindowFocused_ = 0;
};

TEST_P(KeyFocus, NeverOnTheKeyWindowAndTheKeysReachTheCard) {
  ASSERT_TRUE(WatchUntil(
      [&] {
        const ScreenImage s = session().Capture();
        return SplashShownOn(s, fill()) && AllBlack(s, key()) && keys().ClientWindowHasFocus();
      },
      kStartDeadline))
      << "no splash with the keyboard: " << Seen() << program().StandardError();
  ASSERT_NE(keyWindow_, 0u) << "no window named \"zizezed key\"";
  const WindowId card = keys().FocusedWindow();
  EXPECT_NE(card, keyWindow_);
  ASSERT_TRUE(StartCardInWhite()) << Seen();
  ExpectTypingReachesTheCard("the start");

  // The operator clicks on the key's monitor.
  keys().MovePointer(key().left + key().width() / 2, key().top + key().height() / 2);
  keys().Click();
  ExpectTypingReachesTheCard("a click on the key");

  // A pager hides the key window and shows it again.
  keys().Unmap(keyWindow_);
  keys().Map(keyWindow_);
  EXPECT_TRUE(WatchUntil([&] { return KeyShowsTheFill(session().Capture(), fill(), key()); }))
      << "the key did not come back: " << Seen();
  ExpectTypingReachesTheCard("the key window was shown again");

  // The card's own window hidden and shown again takes the keyboard back, and only it.
  keys().Focus(keys().OpenCornerWindow());
  keys().Unmap(card);
  keys().Map(card);
  EXPECT_TRUE(WatchUntil([&] { return keys().FocusedWindow() == card; }))
      << "the card did not take the keyboard back; it is on " << keys().FocusedWindow();
  ExpectTypingReachesTheCard("the card's window was shown again");

  EXPECT_EQ(keyWindowFocused_, 0) << "the key window had the keyboard";
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyFocus,
                         testing::Values(Desktop{"no_window_manager", {}},
                                         Desktop{"openbox", {"/usr/bin/openbox"}}),
                         [](const testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zz::e2e
