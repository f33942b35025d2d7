#include "display/window/screen_depth.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

int32_t ScreenDepth() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return 0;
  // A connection of its own: SDL offers its own only through a window, and there is none yet.
  ::Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 0;
  const int32_t depth = DefaultDepth(display, DefaultScreen(display));
  XCloseDisplay(display);
  return depth;
}

#else

int32_t ScreenDepth() {
  return 0;
}

#endif

}  // namespace zz
