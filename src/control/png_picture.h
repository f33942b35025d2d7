// A picture written as a PNG file in memory, with libpng's simplified API.
#pragma once

#include <string>

#include "control/pixel_picture.h"

namespace zz {

// The picture as an 8-bit RGB PNG, or empty when libpng fails (for want of memory). Taken by
// value: its pixels are the room the rows are packed in.
std::string EncodePng(PixelPicture picture);

}  // namespace zz
