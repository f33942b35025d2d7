/*
 * Builds the listing from SDL's displays in index order, with each index used as the monitor's
 * number.
 */
#include "display/desktop/sdl_monitors.h"

#include <SDL.h>

namespace zz {

std::vector<MonitorListing> SdlMonitors() {
  std::vector<MonitorListing> monitors;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(i, &bounds);
    const char* name = SDL_GetDisplayName(i);
    // A null name becomes empty, and only a display whose bounds start at 0,0 is marked primary.
    monitors.push_back({i, name != nullptr ? name : "", bounds.x, bounds.y, bounds.w, bounds.h,
                        bounds.x == 0 && bounds.y == 0});
  }
  return monitors;
}

}  // namespace zz
