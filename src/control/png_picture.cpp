#include "control/png_picture.h"

#include <png.h>

#include <cstring>

namespace zz {
namespace {

// Enough for most cards, mostly flat colour, at 1080p; a busier picture is written again into the room libpng
// says it needs.
constexpr png_alloc_size_t kFirstRoom = 256u << 10;

}  // namespace

std::string EncodePng(PixelPicture picture) {
  // The simplified API has no format with a filler byte: the pixels go as three bytes each, packed
  // in place (each pixel's bytes land at or before where it was read), so that a picture of
  // megabytes takes no second buffer.
  auto* rgb = reinterpret_cast<uint8_t*>(picture.pixels.data());
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t pixel = picture.pixels[i];
    rgb[3 * i] = static_cast<uint8_t>(pixel >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(pixel >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(pixel);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // A preview is asked for again and again while the operator picks a name: speed over size. A
  // card is mostly flat colour, which compresses well even so.
  image.flags = PNG_IMAGE_FLAG_FAST;
  std::string png(kFirstRoom, '\0');
  png_alloc_size_t size = png.size();
  bool written = png_image_write_to_memory(&image, png.data(), &size, 0, rgb, 0, nullptr) != 0;
  if (!written && size > png.size()) {
    png.resize(size);
    written = png_image_write_to_memory(&image, png.data(), &size, 0, rgb, 0, nullptr) != 0;
  }
  png_image_free(&image);
  if (!written) return {};
  png.resize(size);
  return png;
}

}  // namespace zz
