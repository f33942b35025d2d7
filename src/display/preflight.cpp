// The show-day preflight's questions to the display: SDL's video started as the card's start
// starts it, and asked what the card would have, with nothing shown.
#include <SDL.h>

#include "display/card_display.h"
#include "display/platform.h"
#include "display/window/protocol_errors.h"

namespace zz {
namespace {

// The video drivers tried are the hint the start set; SDL takes the first of them that starts.
std::string VideoDriverReason() {
  const char* tried = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (tried == nullptr || *tried == '\0') return "the one SDL has here";
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named != nullptr && *named != '\0')
    return "the first that starts of those SDL_VIDEODRIVER=" + Echoed(named) + " names";
  return std::string("the first that starts of ") + tried;
}

std::optional<std::string> MonitorNamed() {
  const char* named = SDL_getenv("ZIZEZED_DISPLAY");
  if (named == nullptr || *named == '\0') return std::nullopt;
  return named;
}

}  // namespace

DisplayPreflight CheckDisplay() {
  DisplayPreflight preflight;
  // Nothing is shown, so nothing is held off: SDL's video asks the desktop to keep the screen
  // saver off as it starts, unless told it may run.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  auto renderer = StartSdlVideo();
  if (!renderer) {
    preflight.unreachable = renderer.failure();
    return preflight;
  }
  KeepOnAfterProtocolErrors();
  preflight.monitors = ListMonitors();
  preflight.monitorNamed = MonitorNamed();
  preflight.chosenMonitor =
      ParseMonitor(preflight.monitorNamed.value_or(""), static_cast<int32_t>(preflight.monitors.size()));
  const char* driver = SDL_GetCurrentVideoDriver();
  preflight.videoDriver = driver != nullptr ? driver : "";
  preflight.videoDriverReason = VideoDriverReason();
  preflight.renderer = renderer->driver;
  preflight.rendererReason = renderer->reason;
  SDL_Quit();
  return preflight;
}

}  // namespace zz
