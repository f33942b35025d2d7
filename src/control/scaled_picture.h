// A picture made smaller for a thumbnail, keeping its aspect.
#pragma once

#include <cstdint>

#include "control/pixel_picture.h"

namespace zz {

// The picture `width` pixels wide (1 to its own width) and as high as keeps its aspect (rounded,
// at least 1). A box filter on whole pixels: each pixel is the rounded mean, channel by channel, of
// the block of source pixels it stands for, the blocks' edges at the whole pixels that the scale
// puts them nearest below, so every source pixel counts in exactly one. At its own width the
// picture comes back unchanged.
PixelPicture ScaledToWidth(const PixelPicture& picture, int32_t width);

}  // namespace zz
