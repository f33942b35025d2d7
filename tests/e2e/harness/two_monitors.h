// Two monitors of different sizes side by side on Xorg's dummy driver, as an operator's screen
// and the mixer's input: the desktop the tests of the monitor choice, its following and a second
// start share, and the questions they ask of its screen.
#pragma once

#include <string>
#include <vector>

#include "e2e/harness/program_test.h"

namespace zz::e2e {

// The operator's screen at the left (DUMMY0, the primary), the mixer's smaller input to its right
// (DUMMY1), top-aligned: the strip below the mixer's monitor belongs to neither.
constexpr Rect kOperator{0, 0, 1024, 768};
constexpr Rect kMixer{1024, 0, 1824, 600};
// Room enough for both monitors at 1024x768 side by side.
constexpr int kTwoMonitorsWidth = 2048;
constexpr int kTwoMonitorsHeight = 768;

// Runs xrandr with these arguments on the display.
std::string Xrandr(const std::string& display, std::vector<std::string> arguments);
// Places the two monitors as above; the second output starts disconnected, without modes of its
// own, and is given the two it may be switched between first.
void PlaceMonitors(const std::string& display);
// Whether `xrandr --listmonitors` lists a monitor of this place and size.
bool Listed(const std::string& monitors, Rect monitor);

// How many pixels outside `inside` differ between the two pictures of the same screen.
int ChangedOutside(const ScreenImage& before, const ScreenImage& after, Rect inside);
// The monitor's corners and edges in the card's colour: every row above the layers, and the
// bottom row and the two side columns whole.
bool EdgesInColour(const ScreenImage& screen, Rect monitor, Rgb colour);
// The card in that colour covers exactly the monitor: its edges are in it, and no pixel of it is
// anywhere outside (the desktop's weave is black and white, the card's lines are not that colour).
bool CoversExactly(const ScreenImage& screen, Rect monitor, Rgb colour);
// The splash's first (white) and last (grey) lines on the monitor: the desktop's weave has white
// pixels too, so the white line alone would be seen before the program draws anything.
bool SplashShownOn(const ScreenImage& screen, Rect monitor);

// The session for two monitors: Xorg's dummy driver, the monitors placed before the program
// starts, the program started with `Environment()`.
class TwoMonitors : public ProgramTest {
 protected:
  SessionOptions Options() const override;
  void PrepareDesktop() override;
  // The program's environment; the card on the mixer's monitor unless a suite says otherwise.
  virtual Environment ProgramEnvironment() const { return {{"ZIZEZED_DISPLAY", "1"}}; }

  std::string Xrandr(std::vector<std::string> arguments) {
    return e2e::Xrandr(display(), std::move(arguments));
  }

  ScreenImage desktop_{0, 0, {}};  // as it was before the program started
};

}  // namespace zz::e2e
