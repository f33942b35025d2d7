/*
 * The null desktop asks nothing beyond SDL: monitors come from SDL's list, every claim succeeds,
 * and a shown window gets upkeep that does nothing.
 */
#include "display/desktop/null_desktop.h"

#include <SDL.h>

#include "display/desktop/sdl_monitors.h"

namespace zz {

std::vector<MonitorListing> NullDesktop::ListMonitors() {
  return SdlMonitors();
}

OrFailure<std::unique_ptr<MonitorClaim>> NullDesktop::ClaimMonitor(const MonitorListing&) {
  // An empty claim that never fails, so nothing here stops a second card.
  return std::make_unique<MonitorClaim>();
}

std::unique_ptr<DesktopWindow> NullDesktop::Show(SDL_Window* window, WindowRole role) {
  ShowAsSdlDoes(window, role);
  return std::make_unique<UnkeptWindow>();
}

void ShowAsSdlDoes(SDL_Window* window, WindowRole role) {
  if (role == WindowRole::card) {
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return;
  }
  // The hint is set only around this show and reset after it, leaving later windows unaffected.
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
  SDL_ShowWindow(window);
  SDL_ResetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN);
}

}  // namespace zz
