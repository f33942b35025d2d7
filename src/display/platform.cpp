// Starting and stopping SDL's video, with the hints chosen before it starts.
#include <SDL.h>

#include <cstdlib>

#include "display/display.h"
#include "display/drawing/renderer_choice.h"
#include "display/drawing/renderer_probe.h"
#include "display/process/sdl_failure.h"

namespace zz {

namespace {

// SDL's own choice of video driver, with X11 ahead of Wayland where a desktop offers both
// (Xwayland): SDL's Wayland video loads EGL and a GL driver even for the software renderer, which
// costs a standing card many times its CPU under X11. SDL_VIDEODRIVER still names another.
void PreferX11() {
#ifndef _WIN32
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
#endif
}

// Read when the window and its renderer are made, so chosen once SDL's video has started.
// ZIZEZED_RENDERER names the SDL renderer to use instead.
void ApplyRendererChoice() {
  const RendererChoice choice = ChooseRenderer(ProbeRenderers());
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
  if (choice.framebufferAcceleration)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, *choice.framebufferAcceleration ? "1" : "0");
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
  PreferX11();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    ReportSdlFailure("no video device");
    return kNoVideoDevice;
  }
  ApplyRendererChoice();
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
