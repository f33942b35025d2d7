// A picture of the card as pixels in memory: what a preview is drawn into and sent from.
#pragma once

#include <cstdint>
#include <vector>

namespace zz {

struct PixelPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, row by row
};

}  // namespace zz
