/*
 * On X11 reads the input focus through the display X11WindowOf gives for the window, and when it
 * is None or PointerRoot has window_activation take the keyboard again; on other systems does
 * nothing.
 */
#include "display/window/keyboard_on_nobody.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "display/window/window_activation.h"
#include "display/window/x11_window.h"

namespace zz {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

bool KeyboardOnNobody(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return false;
  ::Window focus = None;
  int revertTo = 0;
  XGetInputFocus(x11->display, &focus, &revertTo);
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
