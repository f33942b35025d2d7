// The program's icon: a title card on a screen, as a few rectangles on a 16 x 16 grid, so that it
// draws sharp at every multiple of the grid. scripts/generate-icon draws the package's icon files
// (SVG, PNG, Windows .ico) from this same table.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "display/geometry/screen_area.h"

namespace zz {

// A shape of the icon: its place on the grid, in the grid's cells, and its colour.
struct IconRectangle {
  ScreenArea cells;
  uint32_t rgb;
};

inline constexpr int32_t kIconGrid = 16;
inline constexpr std::array<IconRectangle, 4> kIconRectangles = {{
    {{0, 0, 16, 16}, 0x26303a},  // the screen's frame
    {{1, 1, 14, 14}, 0x1f4fbf},  // the card's background
    {{3, 8, 10, 2}, 0xffffff},   // the name line
    {{3, 11, 7, 1}, 0xffd830},   // the subtitle line
}};

// The window's icon in the desktop's task bar and window list. Without it the window keeps the
// desktop's default icon, which is reported but not fatal.
void SetWindowIcon(SDL_Window* window);

}  // namespace zz
