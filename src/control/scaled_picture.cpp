/*
 * Shrinks a picture to a given width by box averaging. BlockEdges splits the source columns and
 * rows into as many contiguous blocks as the output has. Each output pixel is the rounded mean of
 * each colour channel over its block. A width at or above the source's width returns an unchanged
 * copy.
 */
#include "control/scaled_picture.h"

#include <algorithm>
#include <vector>

namespace zz {
namespace {

// The first source index of each of `to` blocks over `from` (to <= from), and `from` after them.
std::vector<int64_t> BlockEdges(int64_t from, int64_t to) {
  std::vector<int64_t> edges(static_cast<std::size_t>(to) + 1);
  // Because to <= from, each block holds at least one index: from 5 to 2 gives edges 0, 2, 5,
  // which are blocks of 2 and 3. int64_t keeps i * from from overflowing, and to must be at least
  // 1.
  for (int64_t i = 0; i <= to; ++i) edges[static_cast<std::size_t>(i)] = i * from / to;
  return edges;
}

}  // namespace

PixelPicture ScaledToWidth(const PixelPicture& picture, int32_t width) {
  if (width >= picture.width) return picture;
  PixelPicture scaled;
  scaled.width = width;
  // The height keeps the aspect ratio, rounded half up and at least 1: a source of 1920 by 1080
  // scaled to a width of 640 gets 360 rows, which never exceeds the source's height.
  const int64_t rounded =
      (static_cast<int64_t>(picture.height) * width * 2 + picture.width) / (2 * picture.width);
  scaled.height = static_cast<int32_t>(rounded < 1 ? 1 : rounded);
  scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * static_cast<std::size_t>(scaled.height));
  const std::vector<int64_t> columns = BlockEdges(picture.width, scaled.width);
  const std::vector<int64_t> rows = BlockEdges(picture.height, scaled.height);
  // Each output row's sums, gathered across its block of rows in one pass over them.
  std::vector<uint64_t> sums(static_cast<std::size_t>(scaled.width) * 3);
  for (int32_t y = 0; y < scaled.height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const int64_t top = rows[static_cast<std::size_t>(y)];
    const int64_t bottom = rows[static_cast<std::size_t>(y) + 1];
    for (int64_t row = top; row < bottom; ++row) {
      const uint32_t* source = picture.pixels.data() + row * picture.width;
      for (int32_t x = 0; x < scaled.width; ++x) {
        uint64_t* sum = &sums[static_cast<std::size_t>(x) * 3];
        for (int64_t column = columns[static_cast<std::size_t>(x)];
             column < columns[static_cast<std::size_t>(x) + 1]; ++column) {
          const uint32_t pixel = source[column];
          sum[0] += (pixel >> 16) & 0xFF;
          sum[1] += (pixel >> 8) & 0xFF;
          sum[2] += pixel & 0xFF;
        }
      }
    }
    for (int32_t x = 0; x < scaled.width; ++x) {
      const uint64_t count = static_cast<uint64_t>(
          (bottom - top) * (columns[static_cast<std::size_t>(x) + 1] - columns[static_cast<std::size_t>(x)]));
      const uint64_t* sum = &sums[static_cast<std::size_t>(x) * 3];
      // Rounds half up, so a channel sum of 5 over 2 pixels gives 3; count is never zero because
      // every block is non-empty, and the mean stays within 0 to 255.
      const auto mean = [count](uint64_t total) {
        return static_cast<uint32_t>((total * 2 + count) / (2 * count));
      };
      scaled.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.width) +
                    static_cast<std::size_t>(x)] = mean(sum[0]) << 16 | mean(sum[1]) << 8 | mean(sum[2]);
    }
  }
  return scaled;
}

}  // namespace zz
