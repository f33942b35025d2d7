// The key's monitor changed during a show (its mode switched, moved, swapped with the fill's, its
// output turned off and on again): the key follows it by its output's name and covers exactly it
// each time, with nothing of it anywhere else, and keeps showing the matte of the card the keys
// change; while its output is off the card goes on, and ESC still ends the program quietly.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/two_monitors.h"

namespace zz::e2e {
namespace {

// One change of the desktop and where the fill and the key are after it; no key while it is off.
struct Step {
  std::vector<std::string> xrandr;
  Rect fill;
  std::optional<Rect> key;
};

struct Change {
  const char* name;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const Change& change) {
  return out << change.name;
}

constexpr Rect kFirstFill = OutputPlace(kFillAndKey.fill);
constexpr Rect kFirstKey = OutputPlace(kFillAndKey.key);

class KeyFollow : public KeyAndFill, public testing::WithParamInterface<Change> {
 protected:
  KeyDesktop Desktop() const override { return kFillAndKey; }

  // The card white on black over exactly its monitor, the key over exactly its own showing the
  // same picture, and the desktop as it was everywhere else.
  bool Shown(const ScreenImage& s, Rect fill, const std::optional<Rect>& key) const {
    if (!EdgesInColour(s, fill, kBlack)) return false;
    if (!key) return DesktopOutside(s, desktop_, {fill});
    return EdgesInColour(s, *key, kBlack) && KeyShowsTheFill(s, fill, *key) &&
           DesktopOutside(s, desktop_, {fill, *key});
  }
};

TEST_P(KeyFollow, TheKeyCoversExactlyItsMonitorAfterEachChangeAndFollowsTheCard) {
  ASSERT_TRUE(StartCardInWhite()) << Seen() << program().StandardError();

  for (const Step& step : GetParam().steps) {
    Xrandr(step.xrandr);
    ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) { return Shown(s, step.fill, step.key); }))
        << "fill and key are not where xrandr has their monitors: " << Xrandr({"--listmonitors"}) << "\n"
        << Seen();
    ASSERT_TRUE(program().Running()) << "the program ended";
    // The keys still reach the card, and the key shows what they changed.
    const ScreenImage before = session().Capture().Part(step.fill);
    keys().Type("W");
    ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
      return !(s.Part(step.fill) == before) && Shown(s, step.fill, step.key);
    })) << "the key does not show what the keys changed: "
        << Seen();
  }

  EndWithEscape();
}

const std::vector<std::string> kKeyOff = {"--output", "DUMMY1", "--off"};

INSTANTIATE_TEST_SUITE_P(
    Changes, KeyFollow,
    testing::Values(
        Change{"mode_switched",
               {{{"--output", "DUMMY1", "--mode", "800x600"}, kFirstFill, Rect{1024, 0, 1824, 600}},
                {{"--output", "DUMMY1", "--mode", "1024x768"}, kFirstFill, kFirstKey}}},
        Change{"moved_below_and_swapped",
               {{{"--output", "DUMMY1", "--pos", "0x768"}, kFirstFill, Rect{0, 768, 1024, 1536}},
                {{"--output", "DUMMY1", "--pos", "0x0", "--output", "DUMMY0", "--pos", "1024x0"},
                 kFirstKey,
                 kFirstFill}}},
        Change{"turned_off_and_on",
               {{kKeyOff, kFirstFill, std::nullopt},
                {{"--output", "DUMMY1", "--mode", "1024x768", "--pos", "1024x0"}, kFirstFill, kFirstKey}}},
        // The program ends while the key's output is off.
        Change{"turned_off", {{kKeyOff, kFirstFill, std::nullopt}}}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::e2e
