/*
 * Sets up and inspects the side-by-side desktop of dummy outputs. PlaceOutputs drives xrandr
 * through RunXTool to give each output its modes and its place. The three checks then read a
 * ScreenImage pixel by pixel against that layout. Inside treats a Rect as half-open, so right and
 * bottom are the first pixels outside it.
 */
#include "e2e/harness/key_desktop.h"

#include <vector>

#include "e2e/harness/x_tool.h"

namespace zz::e2e {

namespace {

bool Inside(int x, int y, Rect r) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The arguments are taken by value, so putting xrandr's path in front changes only this copy.
std::string Xrandr(const std::string& display, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "/usr/bin/xrandr");
  return RunXTool(display, std::move(arguments));
}

}  // namespace

std::string OutputName(int n) {
  return "DUMMY" + std::to_string(n);
}

std::string PlaceOutputs(const std::string& display, int outputs) {
  std::vector<std::string> placing;
  for (int n = 0; n < outputs; ++n) {
    // DUMMY0 has the driver's modes; the others have none until given.
    if (n > 0) {
      Xrandr(display, {"--addmode", OutputName(n), "1024x768"});
      Xrandr(display, {"--addmode", OutputName(n), "800x600"});
    }
    // Each output is 1024 wide and goes at n * 1024 on the x axis: for three outputs, DUMMY0 at
    // 0x0, DUMMY1 at 1024x0 and DUMMY2 at 2048x0, all set in one xrandr call.
    placing.insert(placing.end(), {"--output", OutputName(n), "--mode", "1024x768", "--pos",
                                   std::to_string(OutputPlace(n).left) + "x0"});
  }
  Xrandr(display, placing);
  return Xrandr(display, {"--listmonitors"});
}

bool AllBlack(const ScreenImage& screen, Rect region) {
  return screen.Count(kBlack, region) == region.width() * region.height();
}

bool DesktopOutside(const ScreenImage& screen, const ScreenImage& desktop,
                    std::initializer_list<Rect> windows) {
  for (int y = 0; y < screen.height(); ++y) {
    for (int x = 0; x < screen.width(); ++x) {
      bool covered = false;
      for (const Rect& window : windows) covered = covered || Inside(x, y, window);
      // The desktop is read only at x % 4 and y % 4, so only its top-left 4x4 tile is compared,
      // repeated over the whole screen.
      if (!covered && screen.At(x, y) != desktop.At(x % 4, y % 4)) return false;
    }
  }
  return true;
}

bool KeyShowsTheFill(const ScreenImage& screen, Rect fill, Rect key) {
  // A key placed beyond the screen, as before the outputs are placed, answers false instead of
  // reading there.
  if (key.right > screen.width() || key.bottom > screen.height()) return false;
  for (int y = 0; y < key.height(); ++y) {
    for (int x = 0; x < key.width(); ++x) {
      // x and y count from the key's corner: for an 800x600 fill and a 1024x768 key, the key's
      // pixel (900, 100) lies beyond the fill and must be black.
      const bool inFill = x < fill.width() && y < fill.height();
      const Rgb expected = inFill ? screen.At(fill.left + x, fill.top + y) : kBlack;
      if (screen.At(key.left + x, key.top + y) != expected) return false;
    }
  }
  return true;
}

}  // namespace zz::e2e
