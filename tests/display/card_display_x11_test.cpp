// The pacing the display chooses at its opening, on a private Xvfb screen: OpenGL presents there
// wait for a 60 Hz blank (Mesa's llvmpipe throttles them), so the timing test must find them and
// pace by vertical sync; the software renderer has no blank and is paced by the timer.
#include "display/card_display.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "display/composition/sdl_display.h"
#include "display/composition/started_platform.h"
#include "e2e/harness/x_server.h"

namespace zz {
namespace {

std::optional<PacingMode> PacingOfAnOpenedDisplay(const char* renderer) {
  const e2e::XServer server({.width = 640, .height = 360});
  setenv("DISPLAY", server.display().c_str(), 1);
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("WAYLAND_DISPLAY");
  if (renderer != nullptr) {
    setenv("ZIZEZED_RENDERER", renderer, 1);
  } else {
    unsetenv("ZIZEZED_RENDERER");
  }
  std::optional<PacingMode> mode;
  std::string why = "the platform did not start";
  KeyboardLayer keyboard;
  SystemClock clock;
  if (auto platform = StartedPlatform::Start(clock, VideoUse::card)) {
    const DisplayRequest asked;
    auto display = (*platform)->OpenDisplay(asked.bitsPerPixel, asked.refreshRate, keyboard);
    if (display) {
      mode = (*display)->presentingRule().mode();
    } else {
      why = display.failure().code;
    }
  }
  unsetenv("ZIZEZED_RENDERER");
  EXPECT_TRUE(mode) << "the display did not open: " << why;
  return mode;
}

TEST(CardDisplayPacing, PresentsThatWaitForTheBlankChooseVerticalSync) {
  EXPECT_EQ(PacingOfAnOpenedDisplay("opengl"), PacingMode::verticalSync);
}

TEST(CardDisplayPacing, TheRendererChosenOnACpuRasteriserIsPacedByTheTimer) {
  EXPECT_EQ(PacingOfAnOpenedDisplay(nullptr), PacingMode::timer);
}

}  // namespace
}  // namespace zz
