/*
 * Checks ScaledToWidth, which shrinks a PixelPicture to a given width. The height follows the
 * aspect ratio, rounded and never below one row. Each output pixel is the rounded per-channel mean
 * of the source block it covers.
 */
#include "control/scaled_picture.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

TEST(ScaledPicture, KeepsTheAspectRoundedAndAtLeastOneRow) {
  struct Case {
    int32_t width, height, to, expectedHeight;
  };
  // Expected heights are to x height / width, rounded to nearest: 3 x 100 to 2 gives 66.67, so 67.
  // 100 x 1 to 7 gives 0.07, which is raised to one row.
  for (const Case& c : {Case{1920, 1080, 400, 225}, Case{1280, 720, 400, 225}, Case{1024, 768, 400, 300},
                        Case{1920, 1080, 1, 1}, Case{3, 100, 1, 33}, Case{3, 100, 2, 67}, Case{100, 1, 7, 1},
                        Case{1920, 1080, 1919, 1079}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.to));
    const PixelPicture picture{c.width, c.height,
                               std::vector<uint32_t>(static_cast<std::size_t>(c.width * c.height), 0x102030)};
    const PixelPicture scaled = ScaledToWidth(picture, c.to);
    EXPECT_EQ(scaled.width, c.to);
    EXPECT_EQ(scaled.height, c.expectedHeight);
    ASSERT_EQ(scaled.pixels.size(), static_cast<std::size_t>(c.to * c.expectedHeight));
    // A flat picture stays flat: every block's mean is its colour.
    for (const uint32_t pixel : scaled.pixels) ASSERT_EQ(pixel, 0x102030u);
  }
}

TEST(ScaledPicture, EachPixelIsTheRoundedMeanOfItsBlock) {
  // 5 x 2 to 2 x 1 (the aspect's 0.8 rounds to 1): blocks of columns 0-1 and 2-4, both rows.
  const PixelPicture picture{5,
                             2,
                             {0x000000, 0xFF0000, 0x00FF00, 0x00FF00, 0x000010,  //
                              0x000000, 0xFF0000, 0x000000, 0x00FF00, 0x000010}};
  const PixelPicture scaled = ScaledToWidth(picture, 2);
  ASSERT_EQ(scaled.height, 1);
  // (0 + 255 + 0 + 255) / 4 = 127.5 rounds up; green 3 x 255 / 6 = 127.5; blue 2 x 16 / 6 = 5.33.
  EXPECT_EQ(scaled.pixels, (std::vector<uint32_t>{0x800000, 0x008005}));
}

// At its own width each block is a single pixel, so the pixels come back unchanged.
TEST(ScaledPicture, AtItsOwnWidthThePictureIsUnchanged) {
  const PixelPicture picture{3, 2, {1, 2, 3, 4, 5, 6}};
  const PixelPicture same = ScaledToWidth(picture, 3);
  EXPECT_EQ(same.height, 2);
  EXPECT_EQ(same.pixels, picture.pixels);
}

}  // namespace
}  // namespace zz
