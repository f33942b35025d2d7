// Two monitors of different sizes side by side, as an operator's screen and the mixer's input:
// ZIZEZED_DISPLAY=1 puts the card on the second one, exactly over it, and leaves the first as it
// was.
#include <gtest/gtest.h>

#include "e2e/harness/two_monitors.h"

namespace zz::e2e {
namespace {

using MonitorChoice = TwoMonitors;

TEST_F(MonitorChoice, TheCardCoversExactlyTheChosenMonitor) {
  ASSERT_TRUE(session().WaitForSplash([](const ScreenImage& s) { return SplashShownOn(s, kMixer); }))
      << "no splash on the chosen monitor: " << Seen() << program().StandardError();
  keys().Tap("space");
  keys().Chord({"Control_L"}, "b");
  keys().Chord({"Control_L"}, "b");  // green: neither the desktop's weave nor the black of a bare window
  EXPECT_TRUE(session().WaitForScreen([](const ScreenImage& s) { return EdgesInColour(s, kMixer, kGreen); }))
      << "the card does not cover the chosen monitor: " << Seen();
  EXPECT_EQ(ChangedOutside(desktop_, session().Capture(), kMixer), 0)
      << "the card reaches beyond its monitor";

  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
