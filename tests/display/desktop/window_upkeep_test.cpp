#include "display/desktop/window_upkeep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/manual_clock.h"

namespace zz {
namespace {

// A desktop window that notes what it was asked to do, and at which reading of the clock.
class NotingWindow final : public DesktopWindow {
 public:
  explicit NotingWindow(std::vector<std::string>& done) : done_(done) {}
  void TakeKeyboard() override { done_.push_back("keyboard"); }
  void TakeKeyboardFromNobody() override { done_.push_back("keyboard from nobody"); }
  void Follow() override { done_.push_back("follow"); }
  void HoldScreenSaverOff() override { done_.push_back("screen saver"); }
  void HearWindowManager() override { done_.push_back("window manager"); }

 private:
  std::vector<std::string>& done_;
};

struct Upkept {
  std::vector<std::string> done;
  test::ManualClock clock{1000};
  WindowUpkeep upkeep{std::make_unique<NotingWindow>(done), clock.Milliseconds()};

  // What the presents of the next `span` ms, one every `step` ms, asked for beside hearing the
  // window manager, which every present does.
  std::vector<std::string> Presents(uint32_t step, uint32_t span) {
    done.clear();
    for (uint32_t passed = 0; passed < span; passed += step) {
      clock.Advance(step);
      const std::size_t before = done.size();
      upkeep.AfterPresent(clock.Milliseconds());
      EXPECT_EQ(done.back(), "window manager");
      done.pop_back();
      EXPECT_GE(done.size(), before);
    }
    return done;
  }
};

using Done = std::vector<std::string>;

TEST(WindowUpkeep, FollowsTwiceASecondAndHoldsTheScreenSaverOffEveryTwoSeconds) {
  Upkept card;
  // The first present (the card's first frame) tells the screen saver at once.
  EXPECT_EQ(card.Presents(16, 16), (Done{"screen saver"}));
  // A hundred presents a second for four seconds: eight looks at the monitor, two more beats.
  const Done fourSeconds = card.Presents(10, 4000);
  EXPECT_EQ(std::count(fourSeconds.begin(), fourSeconds.end(), "follow"), 8);
  EXPECT_EQ(std::count(fourSeconds.begin(), fourSeconds.end(), "screen saver"), 2);
}

// The splash presents once a second: every present is then a look, and every other one a beat.
// Counting presents, "twice a second" was a minute there.
TEST(WindowUpkeep, OnTheSplashEveryPresentLooksAtTheMonitor) {
  Upkept splash;
  EXPECT_EQ(splash.Presents(1000, 4000),
            (Done{"follow", "screen saver", "follow", "follow", "screen saver", "follow"}));
}

TEST(WindowUpkeep, AnExposeLooksAtOnceAndPutsTheNextLookHalfASecondOff) {
  Upkept card;
  card.Presents(16, 400);
  card.done.clear();
  card.upkeep.OnExposed(card.clock.Milliseconds());
  EXPECT_EQ(card.done, (Done{"keyboard from nobody", "follow"}));
  // 400 ms after the start a look was nearly due; after the expose it is half a second off again.
  EXPECT_EQ(card.Presents(100, 400), Done{});
  EXPECT_EQ(card.Presents(100, 100), (Done{"follow"}));
}

TEST(WindowUpkeep, AWindowShownAgainTakesTheKeyboard) {
  Upkept card;
  card.upkeep.OnShownAgain();
  EXPECT_EQ(card.done, (Done{"keyboard"}));
}

}  // namespace
}  // namespace zz
