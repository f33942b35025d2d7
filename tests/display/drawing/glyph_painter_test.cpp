/*
 * Checks which surfaces CanPaintGlyphsInto accepts: 32-bit pixels with 8-bit channels in any
 * channel order, but not 10-bit, 16-bit or 24-bit pixels, and not null.
 */
#include "display/drawing/glyph_painter.h"

#include <gtest/gtest.h>

#include "support/owned_surface.h"

namespace zz {
namespace {

using test::OwnedSurface;

TEST(GlyphPainter, DrawsOnlyIntoFourBytePixelsOfByteChannels) {
  for (const uint32_t format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_BGR888}) {
    OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format));
    EXPECT_TRUE(CanPaintGlyphsInto(surface.get())) << SDL_GetPixelFormatName(format);
  }
  // A 30-bit desktop's pixels and narrower ones are left to the renderer.
  for (const uint32_t format : {SDL_PIXELFORMAT_ARGB2101010, SDL_PIXELFORMAT_RGB565, SDL_PIXELFORMAT_RGB24}) {
    OwnedSurface surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, format));
    // Asserted, unlike in the first loop, because a surface that failed to be made would pass the
    // check below just as null does.
    ASSERT_NE(surface.get(), nullptr) << SDL_GetError();
    EXPECT_FALSE(CanPaintGlyphsInto(surface.get())) << SDL_GetPixelFormatName(format);
  }
  EXPECT_FALSE(CanPaintGlyphsInto(nullptr));
}

}  // namespace
}  // namespace zz
