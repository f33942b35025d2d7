/*
 * Warps the pointer to the window's centre and hides it, remembering whether hiding worked so that
 * the destructor shows only a pointer this object hid.
 */
#include "display/window/hidden_pointer.h"

#include <SDL.h>

#include "display/failure/sdl_failure.h"

namespace zz {

HiddenPointer::HiddenPointer(SDL_Window* window, int32_t width, int32_t height) {
  SDL_WarpMouseInWindow(window, width / 2, height / 2);
  if (SDL_ShowCursor(SDL_DISABLE) < 0) {
    ReportSdlFailure("cannot hide the pointer");
    return;
  }
  hidden_ = true;
}

HiddenPointer::~HiddenPointer() {
  if (hidden_) SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace zz
