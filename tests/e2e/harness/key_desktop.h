// The desktop of a card with its key, as a linear keyer takes them: outputs of the same size side
// by side on Xorg's dummy driver, the card (the fill) on one and its matte (the key) on another,
// each a mixer's input; and the questions asked of that screen. One read of the root window sees
// every monitor at the same instant, so a picture read shows a fill and a key as the mixer would
// get them together.
#pragma once

#include <initializer_list>
#include <string>

#include "e2e/harness/screen_image.h"

namespace zz::e2e {

// Every output's size at first: the largest mode of the dummy driver.
constexpr int kOutputWidth = 1024;
constexpr int kOutputHeight = 768;

// The place of output DUMMY<n>, monitor n as ZIZEZED_DISPLAY counts them, at first.
constexpr Rect OutputPlace(int n) {
  return {n * kOutputWidth, 0, (n + 1) * kOutputWidth, kOutputHeight};
}
std::string OutputName(int n);

struct KeyDesktop {
  int outputs;  // DUMMY0, DUMMY1... side by side from the left; DUMMY0 the primary
  int fill;     // the card's monitor
  int key;      // its key's
};
// The operator's screen at the left, then the mixer's fill and key inputs.
constexpr KeyDesktop kOperatorFillAndKey{3, 1, 2};
// The mixer's two inputs alone.
constexpr KeyDesktop kFillAndKey{2, 0, 1};

// Places that many outputs as above, each of them also given 800x600 to be switched to, and asks
// for the monitors, which makes the dummy driver count the outputs as connected. Returns the
// monitors as `xrandr --listmonitors` lists them.
std::string PlaceOutputs(const std::string& display, int outputs);

// Every pixel of the region is black: a window's black, which the desktop's weave never is over
// four pixels of a row.
bool AllBlack(const ScreenImage& screen, Rect region);
// Outside the windows' places the screen shows the desktop's weave as it was before the program
// started (`desktop`). The weave repeats every four pixels both ways from the screen's corner, so a
// screen grown since shows it there too.
bool DesktopOutside(const ScreenImage& screen, const ScreenImage& desktop,
                    std::initializer_list<Rect> windows);
// For a card drawn white on black, whose fill is then its own matte: the key's monitor shows the
// fill's picture from its top-left corner, and black wherever it reaches beyond the fill's size.
bool KeyShowsTheFill(const ScreenImage& screen, Rect fill, Rect key);

}  // namespace zz::e2e
