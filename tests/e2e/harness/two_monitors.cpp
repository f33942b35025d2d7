/*
 * Arranges two dummy Xorg outputs with xrandr and supplies checks that compare screen captures
 * against monitor rectangles in screen coordinates. TwoMonitors::PrepareDesktop places the
 * monitors and asserts that both are listed. It then captures the desktop before the program
 * starts, so tests can compare later captures against desktop_.
 */
#include "e2e/harness/two_monitors.h"

#include <cstdio>
#include <sstream>

#include "e2e/harness/x_tool.h"

namespace zz::e2e {

std::string Xrandr(const std::string& display, std::vector<std::string> arguments) {
  // Prepending the binary path turns the arguments into a full argv for RunXTool.
  arguments.insert(arguments.begin(), "/usr/bin/xrandr");
  return RunXTool(display, std::move(arguments));
}

void PlaceMonitors(const std::string& display) {
  // Both modes are added to DUMMY1 before the --output call selects 800x600 for it.
  Xrandr(display, {"--addmode", "DUMMY1", "800x600"});
  Xrandr(display, {"--addmode", "DUMMY1", "1024x768"});
  Xrandr(display, {"--output", "DUMMY0", "--mode", "1024x768", "--pos", "0x0", "--output", "DUMMY1", "--mode",
                   "800x600", "--pos", "1024x0"});
}

// Each monitor is listed as WIDTH/MMxHEIGHT/MM+LEFT+TOP (in pixels; the millimetres are the
// server's guess). Read without std::regex, which GCC 12 warns about inside its own headers under
// the sanitizers.
bool Listed(const std::string& monitors, Rect monitor) {
  std::istringstream words(monitors);
  for (std::string word; words >> word;) {
    int width = 0, height = 0, left = 0, top = 0, millimetres = 0;
    // Both millimetre fields are read into the same throwaway variable, and a word counts only
    // when all six numbers parse. For example, "800/211x600/158+1024+0" gives {1024, 0, 1824,
    // 600}, which equals kMixer.
    if (std::sscanf(word.c_str(), "%d/%dx%d/%d+%d+%d", &width, &millimetres, &height, &millimetres, &left,
                    &top) == 6 &&
        Rect{left, top, left + width, top + height} == monitor)
      return true;
  }
  return false;
}

int ChangedOutside(const ScreenImage& before, const ScreenImage& after, Rect inside) {
  int changed = 0;
  for (int y = 0; y < before.height(); ++y)
    for (int x = 0; x < before.width(); ++x) {
      // Right and bottom are exclusive, as in Rect. The after image must be at least as large as
      // before, since At throws for any pixel outside it.
      const bool in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
      if (!in && before.At(x, y) != after.At(x, y)) ++changed;
    }
  return changed;
}

bool EdgesInColour(const ScreenImage& screen, Rect monitor, Rgb colour) {
  // The top edge is a band kLayer0Top rows tall starting at the monitor's top, not a single row;
  // the other three edges are one pixel thick.
  const Rect top{monitor.left, monitor.top, monitor.right, monitor.top + kLayer0Top};
  const Rect bottom{monitor.left, monitor.bottom - 1, monitor.right, monitor.bottom};
  const Rect left{monitor.left, monitor.top, monitor.left + 1, monitor.bottom};
  const Rect right{monitor.right - 1, monitor.top, monitor.right, monitor.bottom};
  for (const Rect& edge : {top, bottom, left, right})
    if (screen.Count(colour, edge) != edge.width() * edge.height()) return false;
  return true;
}

bool CoversExactly(const ScreenImage& screen, Rect monitor, Rgb colour) {
  return EdgesInColour(screen, monitor, colour) &&
         screen.Count(colour, screen.Whole()) == screen.Count(colour, monitor);
}

bool SplashShownOn(const ScreenImage& screen, Rect monitor) {
  for (const SplashLine& line : {kSplashLines.front(), kSplashLines.back()}) {
    // Splash line heights are offsets from the monitor's top. On kMixer, for example, the first
    // band spans rows 50 to 79 and x from 1024 to 1823.
    const Rect band{monitor.left, monitor.top + line.y, monitor.right,
                    monitor.top + line.y + kSplashBandHeight};
    if (screen.Count(line.colour, band) == 0) return false;
  }
  return true;
}

SessionOptions TwoMonitors::Options() const {
  return {
      .server = {.kind = XServerKind::dummyXorg, .width = kTwoMonitorsWidth, .height = kTwoMonitorsHeight},
      .program = {.environment = ProgramEnvironment()}};
}

void TwoMonitors::PrepareDesktop() {
  PlaceMonitors(display());
  const std::string monitors = Xrandr({"--listmonitors"});
  ASSERT_TRUE(Listed(monitors, kOperator) && Listed(monitors, kMixer)) << monitors;
  desktop_ = session().Capture();
  // The capture must be exactly as wide as the mixer's right edge, 1824, rather than the 2048 the
  // server was started with.
  ASSERT_EQ(desktop_.width(), kMixer.right);
}

}  // namespace zz::e2e
