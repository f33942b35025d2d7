/*
 * Asks SDL for the window's system info and returns its Xlib display and window, or nothing off
 * X11.
 */
#include "display/window/x11_window.h"

#if defined(SDL_VIDEO_DRIVER_X11)

namespace zz {

std::optional<X11Window> X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace zz

#endif
