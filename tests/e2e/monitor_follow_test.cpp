// The mixer's monitor changed during a show (its mode switched, the monitors moved or swapped, the
// output turned off and on again): the card follows that monitor, covers exactly it each time and
// nothing of the operator's, keeps the keys, and ESC still ends the program quietly.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/harness/two_monitors.h"

namespace zz::e2e {
namespace {

// One change of the desktop and where the mixer's monitor is after it; none while it is off.
struct Step {
  std::vector<std::string> xrandr;
  std::optional<Rect> mixer;
};

struct Change {
  const char* name;
  std::vector<Step> steps;
};

std::ostream& operator<<(std::ostream& out, const Change& change) {
  return out << change.name;
}

// CTRL+B steps the background through black, white, green and blue; the tests show the card in
// the two that neither the desktop's weave (black and white) nor a bare window (black) has.
Rgb OtherColour(Rgb colour) {
  return colour == kGreen ? kBlue : kGreen;
}

class MonitorFollow : public TwoMonitors, public testing::WithParamInterface<Change> {
 protected:
  // From green to blue is one CTRL+B, from blue back to green three.
  void SwitchColour(Rgb from) {
    for (int press = 0; press < (from == kGreen ? 1 : 3); ++press) keys().Chord({"Control_L"}, "b");
  }
};

TEST_P(MonitorFollow, TheCardCoversExactlyItsMonitorAfterEachChangeAndKeepsTheKeys) {
  ASSERT_TRUE(session().WaitForSplash([](const ScreenImage& s) { return SplashShownOn(s, kMixer); }))
      << "no splash on the mixer's monitor: " << Seen() << program().StandardError();
  keys().Tap("space");
  keys().Chord({"Control_L"}, "b");
  keys().Chord({"Control_L"}, "b");
  Rgb colour = kGreen;
  ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) { return CoversExactly(s, kMixer, colour); }))
      << Seen();

  for (const Step& step : GetParam().steps) {
    Xrandr(step.xrandr);
    if (step.mixer) {
      ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
        return CoversExactly(s, *step.mixer, colour);
      })) << "the card does not cover exactly its monitor at "
          << *step.mixer << " after xrandr " << Xrandr({"--listmonitors"}) << "\n"
          << Seen();
    } else {
      ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
        return s.Count(colour, s.Whole()) == 0;
      })) << "the card stays on the screen with its monitor off: "
          << Seen();
      ASSERT_TRUE(program().Running()) << "the program ended with its monitor off";
    }
    // The keys still reach the card; with its monitor off, that shows once it is back.
    SwitchColour(colour);
    colour = OtherColour(colour);
    if (step.mixer) {
      ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
        return CoversExactly(s, *step.mixer, colour);
      })) << "the keys do not reach the card at "
          << *step.mixer << ": " << Seen();
    }
  }

  EndWithEscape();
}

const std::vector<std::string> kMixerOff = {"--output", "DUMMY1", "--off"};

INSTANTIATE_TEST_SUITE_P(
    Changes, MonitorFollow,
    testing::Values(Change{"mode_switched",
                           {{{"--output", "DUMMY1", "--mode", "1024x768"}, Rect{1024, 0, 2048, 768}},
                            {{"--output", "DUMMY1", "--mode", "800x600"}, kMixer}}},
                    Change{"moved_below_and_swapped",
                           {{{"--output", "DUMMY1", "--pos", "0x768"}, Rect{0, 768, 800, 1368}},
                            {{"--output", "DUMMY1", "--pos", "0x0", "--output", "DUMMY0", "--pos", "800x0"},
                             Rect{0, 0, 800, 600}}}},
                    Change{"turned_off_and_on",
                           {{kMixerOff, std::nullopt},
                            {{"--output", "DUMMY1", "--mode", "1024x768", "--pos", "1024x0"},
                             Rect{1024, 0, 2048, 768}}}},
                    // The program ends while its monitor is off.
                    Change{"turned_off", {{kMixerOff, std::nullopt}}}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::e2e
