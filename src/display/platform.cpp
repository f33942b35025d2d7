// Starting and stopping SDL's video, with the hints chosen before it starts.
#include "display/platform.h"

#include <SDL.h>

#include "display/card_display.h"
#include "display/video/session_bus.h"
#include "display/video/video_drivers.h"
#include "display/video/video_start.h"
#include "display/window/protocol_errors.h"

namespace zz {

OrFailure<RendererChoice> StartSdlVideo() {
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
  ChooseVideoDrivers();
  PrepareSessionBus();
  // A borderless full-screen window needs no decorations, and without libdecor's plugins SDL
  // would say so on standard error at every start.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  return StartVideo();
}

std::optional<DisplayFailure> StartPlatform() {
  auto started = StartSdlVideo();
  if (!started) return started.failure();
  KeepOnAfterProtocolErrors();
  return std::nullopt;
}

void StopPlatform() {
  SDL_Quit();
}

}  // namespace zz
