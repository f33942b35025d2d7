#include "control/png_picture.h"

#include <gtest/gtest.h>

#include "support/png_reading.h"

namespace zz {
namespace {

TEST(PngPicture, ReadsBackAsTheSamePixels) {
  // Every channel's extremes and a value each byte can be told apart by, rows not square, and the
  // smallest picture.
  PixelPicture wide{7, 3, {}};
  for (uint32_t i = 0; i < 21; ++i) wide.pixels.push_back((i * 0x0B1D37u) & 0xFFFFFFu);
  wide.pixels[0] = 0xFFFFFF;
  wide.pixels[1] = 0x000000;
  wide.pixels[20] = 0x010203;
  for (const PixelPicture& picture : {wide, PixelPicture{1, 1, {0x804020}}}) {
    const std::string png = EncodePng(picture);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const auto decoded = test::DecodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, picture.width);
    EXPECT_EQ(decoded->height, picture.height);
    EXPECT_EQ(decoded->pixels, picture.pixels);
  }
}

TEST(PngPicture, AFlatCardIsSmall) {
  // A 1080p card is mostly its background: compressed, not sent as raw rows.
  const PixelPicture card{1920, 1080, std::vector<uint32_t>(1920u * 1080u, 0x00FF00)};
  const std::string png = EncodePng(card);
  EXPECT_LT(png.size(), 64u * 1024u);
  const auto decoded = test::DecodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, card.pixels);
}

TEST(PngPicture, APictureThatCompressesBadlyIsWrittenWhole) {
  // Noise: the file is larger than the room first tried.
  PixelPicture noise{640, 480, {}};
  uint32_t value = 12345;
  for (int i = 0; i < 640 * 480; ++i) noise.pixels.push_back((value = value * 1103515245u + 12345u) >> 8);
  const std::string png = EncodePng(noise);
  EXPECT_GT(png.size(), 512u * 1024u);
  const auto decoded = test::DecodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->pixels, noise.pixels);
}

}  // namespace
}  // namespace zz
