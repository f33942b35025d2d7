/*
 * Fills the preflight report. It starts SDL's video for preflight use, lists the monitors and
 * picks the card's monitor from ZIZEZED_DISPLAY. Then the key's monitor, which takes the card's
 * pick, and the video and render drivers with their reasons. When the start fails only unreachable
 * is set; the local platform goes when the report returns.
 */
#include "display/preflight.h"

#include <SDL.h>

#include "display/composition/started_platform.h"
#include "display/desktop/desktop.h"
#include "display/failure/echoed_value.h"
#include "display/video/renderer_choice.h"
#include "display/window/monitor_choice.h"

namespace zz {
namespace {

// The video drivers tried are the hint the start set; SDL takes the first of them that starts.
std::string VideoDriverReason() {
  const char* tried = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // With no hint set, SDL picks the driver by itself.
  if (tried == nullptr || *tried == '\0') return "the one SDL has here";
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  // The user's variable is shown through Echoed, not raw.
  if (named != nullptr && *named != '\0')
    return "the first that starts of those SDL_VIDEODRIVER=" + Echoed(named) + " names";
  // The hint was set by the start itself.
  return std::string("the first that starts of ") + tried;
}

std::optional<std::string> Named(const char* variable) {
  const char* named = SDL_getenv(variable);
  // An empty variable counts as unset, so ParseMonitor then takes monitor 0 for it, as for no
  // variable.
  if (named == nullptr || *named == '\0') return std::nullopt;
  return named;
}

void CheckKey(DisplayPreflight& preflight, Desktop& desktop) {
  preflight.keyMonitorNamed = KeyDisplayNamed();
  const auto count = static_cast<int32_t>(preflight.monitors.size());
  const std::string text = preflight.keyMonitorNamed.value_or("");
  // -1 tells the key parse that the card has no monitor.
  const KeyMonitor key = ParseKeyMonitor(text, count, preflight.chosenMonitor.value_or(-1));
  if (key.kind == KeyMonitor::Kind::chosen) {
    preflight.chosenKeyMonitor = key.monitor;
    preflight.keyRange = desktop.RangeOf(preflight.monitors[static_cast<std::size_t>(key.monitor)]);
  }
  // Set whatever kind the parse gave; KeyMonitorRefusal decides its text.
  preflight.keyRefusal = KeyMonitorRefusal(key, text, count);
}

}  // namespace

DisplayPreflight CheckDisplay(Clock& clock) {
  DisplayPreflight preflight;
  auto platform = StartedPlatform::Start(clock, VideoUse::preflight);
  if (!platform) {
    preflight.unreachable = platform.failure();
    return preflight;
  }
  Desktop& desktop = (*platform)->desktop();
  preflight.monitors = desktop.ListMonitors();
  preflight.monitorNamed = Named("ZIZEZED_DISPLAY");
  preflight.chosenMonitor =
      ParseMonitor(preflight.monitorNamed.value_or(""), static_cast<int32_t>(preflight.monitors.size()));
  // Two monitors with ZIZEZED_DISPLAY unset give chosenMonitor 0 and that monitor's range. "5"
  // gives no monitor and no range.
  if (preflight.chosenMonitor)
    preflight.cardRange =
        desktop.RangeOf(preflight.monitors[static_cast<std::size_t>(*preflight.chosenMonitor)]);
  CheckKey(preflight, desktop);
  const char* driver = SDL_GetCurrentVideoDriver();
  // A null driver name is stored as an empty string.
  preflight.videoDriver = driver != nullptr ? driver : "";
  preflight.videoDriverReason = VideoDriverReason();
  preflight.renderer = (*platform)->renderer().driver;
  preflight.rendererReason = (*platform)->renderer().reason;
  return preflight;
}

}  // namespace zz
