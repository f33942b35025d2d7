// Two monitors of different sizes side by side, as an operator's screen and the mixer's input:
// ZIZEZED_DISPLAY=1 puts the card on the second one, exactly over it, and leaves the first as it
// was.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "e2e/program_test.h"
#include "e2e/x_tool.h"

namespace zz::e2e {
namespace {

// The operator's screen at the left, the mixer's smaller input to its right, top-aligned: the
// strip below the mixer's monitor belongs to neither.
constexpr Rect kOperator{0, 0, 1024, 768};
constexpr Rect kMixer{1024, 0, 1824, 600};

// How many pixels outside `inside` differ between the two pictures of the same screen.
int ChangedOutside(const ScreenImage& before, const ScreenImage& after, Rect inside) {
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
      if (!in && before.At(x, y) != after.At(x, y)) ++changed;
    }
  return changed;
}

// The monitor's corners and edges in the card's colour: every row above the layers, and the
// bottom row and the two side columns whole.
bool EdgesInColour(const ScreenImage& screen, Rect monitor, Rgb colour) {
  const Rect top{monitor.left, monitor.top, monitor.right, monitor.top + kLayer0Top};
  const Rect bottom{monitor.left, monitor.bottom - 1, monitor.right, monitor.bottom};
  const Rect left{monitor.left, monitor.top, monitor.left + 1, monitor.bottom};
  const Rect right{monitor.right - 1, monitor.top, monitor.right, monitor.bottom};
  for (const Rect& edge : {top, bottom, left, right})
    if (screen.Count(colour, edge) != edge.width() * edge.height()) return false;
  return true;
}

// The splash's first (white) and last (grey) lines on the monitor: the desktop's weave has white
// pixels too, so the white line alone would be seen before the program draws anything.
bool SplashShownOn(const ScreenImage& screen, Rect monitor) {
  for (const SplashLine& line : {kSplashLines.front(), kSplashLines.back()}) {
    const Rect band{monitor.left, monitor.top + line.y, monitor.right,
                    monitor.top + line.y + kSplashBandHeight};
    if (screen.Count(line.colour, band) == 0) return false;
  }
  return true;
}

// The second output starts disconnected, without modes of its own: it is given one first.
void PlaceMonitors(const std::string& display) {
  RunXTool(display, {"/usr/bin/xrandr", "--addmode", "DUMMY1", "800x600"});
  RunXTool(display, {"/usr/bin/xrandr", "--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0",
                     "--output", "DUMMY1", "--mode", "800x600", "--pos", "1024x0"});
}

// Whether `xrandr --listmonitors` lists a monitor of this place and size, as
// WIDTH/MMxHEIGHT/MM+LEFT+TOP (in pixels; the millimetres are the server's guess). Read without
// std::regex, which GCC 12 warns about inside its own headers under the sanitizers.
bool Listed(const std::string& monitors, Rect monitor) {
  std::istringstream words(monitors);
  for (std::string word; words >> word;) {
    int width = 0, height = 0, left = 0, top = 0, millimetres = 0;
    if (std::sscanf(word.c_str(), "%d/%dx%d/%d+%d+%d", &width, &millimetres, &height, &millimetres, &left,
                    &top) == 6 &&
        Rect{left, top, left + width, top + height} == monitor)
      return true;
  }
  return false;
}

class MonitorChoice : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    return {.server = {.kind = XServerKind::dummyXorg, .width = kMixer.right, .height = kOperator.bottom},
            .program = {.environment = {{"ZIZEZED_DISPLAY", "1"}}}};
  }
  void PrepareDesktop() override {
    PlaceMonitors(display());
    const std::string monitors = RunXTool(display(), {"/usr/bin/xrandr", "--listmonitors"});
    ASSERT_TRUE(Listed(monitors, kOperator) && Listed(monitors, kMixer)) << monitors;
    desktop_ = session().Capture();
    ASSERT_EQ(desktop_.width(), kMixer.right);
  }

  ScreenImage desktop_{0, 0, {}};  // as it was before the program started
};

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
