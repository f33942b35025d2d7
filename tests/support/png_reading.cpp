/*
 * Decodes an in-memory PNG through libpng's simplified API, asking for 8-bit RGB, and packs each
 * pixel into one 0xRRGGBB word in row order.
 */
#include "support/png_reading.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace zz::test {

std::optional<PixelPicture> DecodePng(std::string_view png) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // Stride 0 asks libpng for tightly packed rows, so the buffer sized by PNG_IMAGE_SIZE is walked
  // straight through below.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return std::nullopt;
  PixelPicture picture{static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), {}};
  picture.pixels.reserve(rgb.size() / 3);
  // Bytes 0x12, 0x34, 0x56 pack to 0x123456.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.pixels.push_back(static_cast<uint32_t>(rgb[i]) << 16 | static_cast<uint32_t>(rgb[i + 1]) << 8 |
                             rgb[i + 2]);
  }
  return picture;
}

}  // namespace zz::test
