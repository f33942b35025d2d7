#include "display/video/video_start.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "display/failure/echoed_value.h"
#include "display/failure/sdl_failure.h"
#include "display/video/child_probe.h"
#include "display/video/renderer_probe.h"
#include "process/report.h"

namespace zz {
namespace {

void SetHints(VideoUse use) {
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
  // A borderless full-screen window needs no decorations, and without libdecor's plugins SDL
  // would say so on standard error at every start.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  // Nothing is shown for the preflight, so nothing is held off: SDL's video asks the desktop to
  // keep the screen saver off as it starts, unless told it may run.
  if (use == VideoUse::preflight) SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

}  // namespace

OrFailure<void> InitVideo() {
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return {};
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') {
    ReportSdlFailure("no video device");
    return kNoVideoDevice;
  }
  // Only drivers with a screen were tried (never SDL's dummy or offscreen ones unless named).
  Report("no display (DISPLAY=" + Echoed(SDL_getenv("DISPLAY")) + "): " + SDL_GetError());
  return kNoDisplay;
}

OrFailure<std::unique_ptr<PendingRendererChoice>> StartVideo(Clock& clock, VideoUse use) {
  SetHints(use);
  RendererReport report = ReportBeforeVideo();
  const std::optional<std::string> asked = DriverToAskAbout(report);
  auto probe = StartVideoBesideProbe(clock, asked);
  if (!probe) return probe.failure();
  if (!asked) probe->reset();
  return std::make_unique<PendingRendererChoice>(clock, std::move(report), std::move(*probe));
}

}  // namespace zz
