// Starting and stopping SDL's video, with the hints chosen before it starts.
#include <SDL.h>

#include <cstdlib>

#include "display/display.h"
#include "display/process/sdl_failure.h"

namespace zz {

namespace {

// Without a GPU the software renderer drawing straight into the window's own framebuffer is far
// faster than the accelerated paths: see the renderer table in README.md.
// ZIZEZED_RENDERER names another SDL renderer ("opengl", "software") for machines where that
// does better.
void ChooseRenderer() {
  const char* chosen = std::getenv("ZIZEZED_RENDERER");
  if (chosen != nullptr && *chosen != '\0') {
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, chosen, SDL_HINT_OVERRIDE);
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

std::optional<DisplayFailure> StartPlatform() {
  // main() is the program's own: SDL does not wrap it.
  SDL_SetMainReady();
  // SIGINT and SIGTERM go to the program's termination handlers, not to an SDL_QUIT event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The title card stays on the screen while another program has the keyboard.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_TIMER_RESOLUTION, "1");
  // On a scaled Windows desktop the card is drawn at the screen's real pixels, as the .exe's
  // manifest declares; the hint keeps it so where the manifest is not read.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  ChooseRenderer();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    ReportSdlFailure("no video device");
    return kNoVideoDevice;
  }
  return std::nullopt;
}

void StopPlatform() {
  SDL_Quit();
}

OrFailure<PixelSize> DesktopSize() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    ReportSdlFailure("no desktop display mode");
    return kNoDesktop;
  }
  return PixelSize{mode.w, mode.h};
}

}  // namespace zz
