// A rectangle in whole pixels, its left top corner and its size: a part of the screen a monitor
// or window covers, a shape of the icon on its grid.
#pragma once

#include <cstdint>

namespace zz {

struct ScreenArea {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ScreenArea&) const = default;
};

}  // namespace zz
