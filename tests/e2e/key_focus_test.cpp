// The key window never takes the keyboard, with and without a window manager: not as it opens
// (just before the card's window), not when it is clicked, not when it is hidden and shown again
// as a pager may, and not when the card's own window is hidden and shown again and takes the
// keyboard back; not even for a moment, as a key pressed then would be lost. Throughout, the keys
// reach the card and the key shows what they did.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/two_monitors.h"
#include "e2e/harness/window_manager_case.h"
#include "e2e/harness/x_tool.h"

namespace zz::e2e {
namespace {

WindowId Id(const std::string& window) {
  return window.empty() ? 0 : std::stoul(window);
}

// Looks at the keyboard's window again and again on a connection of its own, from before the
// program starts until it is destroyed, and keeps every window it found there with the step of the
// test it was found in: a window that holds the keyboard for a moment is seen.
class FocusWatch {
 public:
  explicit FocusWatch(const std::string& display)
      : looking_([this, display] {
          XClient x(display);
          while (!over_) {
            const WindowId focused = x.FocusedWindow();
            {
              const std::lock_guard<std::mutex> lock(mutex_);
              found_.emplace(focused, step_);  // the first step it was found in stays
            }
            std::this_thread::sleep_for(1ms);
          }
        }) {}
  ~FocusWatch() {
    over_ = true;
    looking_.join();
  }

  void Step(const std::string& step) {
    const std::lock_guard<std::mutex> lock(mutex_);
    step_ = step;
  }
  const std::string& step() const { return step_; }
  // The step in which the window was first found with the keyboard; none when it never was.
  std::optional<std::string> FoundIn(WindowId window) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = found_.find(window);
    if (found == found_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::mutex mutex_;
  std::string step_ = "the start";
  std::map<WindowId, std::string> found_;
  std::atomic<bool> over_ = false;
  std::thread looking_;
};

class KeyFocus : public KeyAndFill, public testing::WithParamInterface<WindowManagerCase> {
 protected:
  KeyDesktop Desktop() const override { return kFillAndKey; }

  void PrepareDesktop() override {
    KeyAndFill::PrepareDesktop();
    if (HasFatalFailure()) return;
    StartWindowManager(GetParam().command);
    if (HasFatalFailure()) return;
    watch_ = std::make_unique<FocusWatch>(display());
  }

  // A key typed now shows on the card, and the key shows the card changed.
  void ExpectTypingReachesTheCard() {
    const ScreenImage before = keys().Capture(fill());
    keys().Type("W");
    EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
      return !(s.Part(fill()) == before) && KeyShowsTheFill(s, fill(), key());
    })) << "typing after "
        << watch_->step() << " did not show on the card and its key: " << Seen();
  }

  std::unique_ptr<FocusWatch> watch_;
};

TEST_P(KeyFocus, NeverOnTheKeyWindowAndTheKeysReachTheCard) {
  ASSERT_TRUE(session().WaitForSplash([&](const ScreenImage& s) {
    return SplashShownOn(s, fill()) && AllBlack(s, key());
  })) << "no splash with the keyboard: "
      << Seen() << program().StandardError();
  const WindowId card = keys().FocusedWindow();
  const WindowId keyWindow = Id(WindowNamed(display(), "zizezed key"));
  ASSERT_NE(keyWindow, 0u) << "no window named \"zizezed key\"";
  ASSERT_TRUE(StartCardInWhite()) << Seen();
  ExpectTypingReachesTheCard();

  watch_->Step("a click on the key");
  keys().MovePointer(key().left + key().width() / 2, key().top + key().height() / 2);
  keys().Click();
  ExpectTypingReachesTheCard();

  watch_->Step("the key window hidden and shown again, as a pager may");
  keys().Unmap(keyWindow);
  keys().Map(keyWindow);
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    return KeyShowsTheFill(s, fill(), key());
  })) << "the key did not come back: "
      << Seen();
  ExpectTypingReachesTheCard();

  // Hidden, the card leaves the keyboard to whichever window X or the window manager finds next.
  watch_->Step("the card's window hidden and shown again");
  keys().Unmap(card);
  keys().Map(card);
  EXPECT_TRUE(WaitUntil([&] { return keys().FocusedWindow() == card; }))
      << "the card did not take the keyboard back; it is on " << keys().FocusedWindow();
  ExpectTypingReachesTheCard();

  const std::optional<std::string> taken = watch_->FoundIn(keyWindow);
  EXPECT_FALSE(taken) << "the key window had the keyboard, first in " << taken.value_or("");
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Desktops, KeyFocus, testing::Values(kNoWindowManager, kOpenbox), WindowManagerName);

}  // namespace
}  // namespace zz::e2e
