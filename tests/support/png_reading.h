// A PNG file in memory read back as the card's pixels, with libpng, for the tests of the card's
// pictures and the benchmarks.
#pragma once

#include <optional>
#include <string_view>

#include "control/pixel_picture.h"

namespace zz::test {

// None when libpng does not read it as a PNG file.
std::optional<PixelPicture> DecodePng(std::string_view png);

}  // namespace zz::test
