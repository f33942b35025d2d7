// A width and height in whole pixels: a monitor's desktop size, the screen a line is laid out on.
#pragma once

#include <cstdint>

namespace zz {

struct ScreenSize {
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const ScreenSize&) const = default;
};

}  // namespace zz
