/*
 * Switches vertical sync only when the wanted state differs, and never again once SDL refuses.
 */
#include "display/drawing/vertical_sync.h"

#include "display/failure/sdl_failure.h"

namespace zz {

void VerticalSync::Set(bool on) {
  if (!waitsForBlank_ || on == on_) return;
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
    ReportSdlFailure("cannot switch vertical sync");
    // Every later call returns at once.
    waitsForBlank_ = false;
    return;
  }
  on_ = on;
}

}  // namespace zz
