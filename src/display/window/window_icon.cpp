#include "display/window/window_icon.h"

#include "display/failure/sdl_failure.h"

namespace zz {

namespace {

// Large enough for a task bar at twice the usual scale, small enough to send at once.
constexpr int32_t kWindowIconSize = 4 * kIconGrid;

}  // namespace

void SetWindowIcon(SDL_Window* window) {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kWindowIconSize, kWindowIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) {
    ReportSdlFailure("cannot make the window's icon");
    return;
  }
  constexpr int32_t scale = kWindowIconSize / kIconGrid;
  for (const IconRectangle& shape : kIconRectangles) {
    const ScreenArea& cells = shape.cells;
    const SDL_Rect area{cells.x * scale, cells.y * scale, cells.width * scale, cells.height * scale};
    SDL_FillRect(icon, &area, 0xff000000u | shape.rgb);
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace zz
