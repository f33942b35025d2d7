// The monitors as ZIZEZED_DISPLAY numbers them, on two RandR outputs of Xorg's dummy driver placed
// the other way round from their order (the second output at the left): each listed once, by the
// output's name, at its place and size, the primary marked, numbered in SDL's order.
#include "display/desktop/x11/x11_desktop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "display/pacing/clock.h"
#include "e2e/harness/x_server.h"
#include "e2e/harness/x_tool.h"

namespace zz {
namespace {

using Seen = std::tuple<int32_t, int32_t, int32_t, int32_t, bool>;  // x, y, width, height, primary

TEST(X11Desktop, NamesEachMonitorByItsOutputWithItsPlaceSizeAndPrimary) {
  std::unique_ptr<e2e::XServer> server;
  try {
    server = std::make_unique<e2e::XServer>(
        e2e::XServerOptions{.kind = e2e::XServerKind::dummyXorg, .width = 1824, .height = 768});
  } catch (const e2e::XServerUnavailable& unavailable) {
    GTEST_SKIP() << "this machine cannot run that X server: " << unavailable.what();
  }
  e2e::RunXTool(server->display(), {"/usr/bin/xrandr", "--addmode", "DUMMY1", "800x600"});
  e2e::RunXTool(server->display(),
                {"/usr/bin/xrandr", "--output", "DUMMY0", "--mode", "1024x768", "--pos", "800x0", "--primary",
                 "--output", "DUMMY1", "--mode", "800x600", "--pos", "0x0"});
  // xrandr's look at the outputs is also what makes the dummy driver report the second one as
  // connected, and SDL lists connected outputs only.
  const std::string placed = e2e::RunXTool(server->display(), {"/usr/bin/xrandr", "--listmonitors"});
  ASSERT_NE(placed.find("DUMMY1 800/"), std::string::npos) << placed;
  setenv("DISPLAY", server->display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SystemClock clock;
  auto desktop = X11Desktop::Open(clock);
  ASSERT_NE(desktop, nullptr);
  const std::vector<MonitorListing> monitors = desktop->ListMonitors();
  desktop.reset();
  SDL_Quit();

  std::map<std::string, Seen> byName;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const MonitorListing& m = monitors[i];
    EXPECT_EQ(m.number, static_cast<int32_t>(i));
    byName[m.name] = {m.x, m.y, m.width, m.height, m.primary};
  }
  EXPECT_EQ(monitors.size(), 2u);
  EXPECT_EQ(byName, (std::map<std::string, Seen>{{"DUMMY0", {800, 0, 1024, 768, true}},
                                                 {"DUMMY1", {0, 0, 800, 600, false}}}));
}

}  // namespace
}  // namespace zz
