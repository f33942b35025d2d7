// The X display and window behind the card's SDL window, for what the window side asks of X
// itself; none on other window systems.
#pragma once

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)

#include <SDL_syswm.h>

#include <optional>

namespace zz {

struct X11Window {
  ::Display* display = nullptr;
  ::Window window = 0;
};

std::optional<X11Window> X11WindowOf(SDL_Window* window);

}  // namespace zz

#endif
