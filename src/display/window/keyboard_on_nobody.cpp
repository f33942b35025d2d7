#include "display/window/keyboard_on_nobody.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "display/window/window_activation.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool KeyboardOnNobody(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  ::Window focus = None;
  int revertTo = 0;
  XGetInputFocus(info.info.x11.display, &focus, &revertTo);
  return focus == None || focus == PointerRoot;
}

}  // namespace

void TakeInputFocusFromNobody(SDL_Window* window) {
  if (KeyboardOnNobody(window)) TakeInputFocusAgain(window);
}

#else

void TakeInputFocusFromNobody(SDL_Window*) {}

#endif

}  // namespace zz
