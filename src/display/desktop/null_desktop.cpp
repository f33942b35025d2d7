#include "display/desktop/null_desktop.h"

#include <SDL.h>

#include "display/desktop/sdl_monitors.h"

namespace zz {

std::vector<MonitorListing> NullDesktop::ListMonitors() {
  return SdlMonitors();
}

OrFailure<std::unique_ptr<MonitorClaim>> NullDesktop::ClaimMonitor(const MonitorListing&) {
  return std::make_unique<MonitorClaim>();
}

std::unique_ptr<DesktopWindow> NullDesktop::Show(SDL_Window* window) {
  ShowAndRaise(window);
  return std::make_unique<UnkeptWindow>();
}

void ShowAndRaise(SDL_Window* window) {
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

}  // namespace zz
