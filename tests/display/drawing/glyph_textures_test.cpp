#include "display/drawing/glyph_textures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "display/drawing/glyph_painter.h"
#include "display/fonts/builtin_face.h"
#include "display/fonts/freetype_face.h"
#include "support/owned_surface.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

using test::kSans;
constexpr ScreenSize kScreen{120, 60};
constexpr SDL_Color kYellow{255, 255, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};

using Surface = test::OwnedSurface;

Surface GroundSurface() {
  Surface surface(
      SDL_CreateRGBSurfaceWithFormat(0, kScreen.width, kScreen.height, 32, SDL_PIXELFORMAT_RGB888));
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGB(surface->format, kBlue.r, kBlue.g, kBlue.b));
  return surface;
}

int32_t LargestChannelDifference(uint32_t a, uint32_t b) {
  int32_t largest = 0;
  for (const int shift : {0, 8, 16}) {
    largest = std::max(
        largest, std::abs(static_cast<int32_t>(a >> shift & 0xFF) - static_cast<int32_t>(b >> shift & 0xFF)));
  }
  return largest;
}

// An accelerated renderer gets a font's glyphs as textures, the software renderer's surface as
// runs: both must put the same picture there. The renderer's blend truncates where ours rounds,
// so an edge pixel may lie 1 below; a glyph of whole pixels (the built-in font's) is the same.
TEST(GlyphTextures, DrawWhatTheSurfaceGets) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<CoverageSource>()> source;
    int32_t tolerance;
  } cases[] = {
      {"face", [] { return FreeTypeFace::Open(kSans, 40); }, 1},
      {"built-in font", [] { return std::make_unique<BuiltinFace>(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto source = c.source();
    ASSERT_NE(source, nullptr);
    Surface byTextures = GroundSurface();
    Surface byRuns = GroundSurface();
    SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(byTextures.get());
    ASSERT_NE(renderer, nullptr);
    {
      const auto font = std::make_shared<SizedFont>(std::move(source));
      GlyphTextures textures(renderer);
      textures.DrawLine(font, u"Tgj~|", -3, 4, kScreen, kYellow);
      SDL_RenderFlush(renderer);
      Ink ink;
      ink.Prepare(*byRuns->format, kYellow, kBlue);
      for (const GlyphPlacement& placed : font->Place(u"Tgj~|", -3, 4, kScreen)->glyphs) {
        if (const Glyph* glyph = font->Find(placed.character))
          PaintGlyph(glyph->image, byRuns.get(), byRuns->clip_rect, placed.left, placed.top, ink);
      }
    }
    SDL_DestroyRenderer(renderer);
    const auto* const textured = static_cast<const uint32_t*>(byTextures->pixels);
    const auto* const run = static_cast<const uint32_t*>(byRuns->pixels);
    int32_t inked = 0;
    int32_t wrong = 0;
    for (int32_t i = 0; i < kScreen.width * kScreen.height; ++i) {
      inked += run[i] != SDL_MapRGB(byRuns->format, kBlue.r, kBlue.g, kBlue.b);
      if (LargestChannelDifference(textured[i], run[i]) > c.tolerance && wrong++ < 5)
        ADD_FAILURE() << "at " << i % kScreen.width << "," << i / kScreen.width;
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(wrong, 0);
  }
}

// Textures are the renderer's, kept by font: those of a font nobody holds any more are freed.
TEST(GlyphTextures, ThoseOfAFontGoneAreFreed) {
  Surface surface = GroundSurface();
  SDL_Renderer* const renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_NE(renderer, nullptr);
  {
    GlyphTextures textures(renderer);
    const auto kept = std::make_shared<SizedFont>(std::make_unique<BuiltinFace>());
    textures.DrawLine(kept, u"abc", 0, 0, kScreen, kYellow);
    for (int i = 0; i < 10; ++i) {
      const auto passing = std::make_shared<SizedFont>(std::make_unique<BuiltinFace>());
      textures.DrawLine(passing, u"defg", 0, 20, kScreen, kYellow);
    }
    EXPECT_EQ(textures.count(), 3u + 4u);  // the last font's, freed at the next line drawn
    textures.DrawLine(kept, u"a", 0, 0, kScreen, kYellow);
    EXPECT_EQ(textures.count(), 3u);
  }
  SDL_DestroyRenderer(renderer);
}

// A square of full coverage for every character, advancing by its width.
class SquareSource : public CoverageSource {
 public:
  static constexpr int32_t kSide = 2;

  int32_t ascender() const override { return kSide; }
  int32_t pixelSize() const override { return kSide; }
  uint32_t GlyphIndex(uint32_t character) const override { return character; }
  GlyphBitmap RenderGlyph(uint32_t) const override {
    GlyphBitmap bitmap;
    bitmap.loaded = true;
    bitmap.width = kSide;
    bitmap.height = kSide;
    bitmap.top = kSide;
    bitmap.advance = kSide;
    bitmap.coverage.assign(kSide * kSide, 255);
    return bitmap;
  }
};

// A font keeps twice as many textures as its glyph cache keeps glyphs; past that they are all
// made again as used, so a text of ever new characters holds a bounded number, and what is drawn
// after the textures were let go is drawn from new ones, never from those destroyed.
class GlyphTexturesBound : public testing::Test {
 protected:
  static constexpr std::size_t kMostTextures = 2 * GlyphCache::kMostGlyphs;

  GlyphTexturesBound() : surface(GroundSurface()), renderer(SDL_CreateSoftwareRenderer(surface.get())) {}
  ~GlyphTexturesBound() override {
    textures.reset();
    SDL_DestroyRenderer(renderer);
  }
  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    textures = std::make_unique<GlyphTextures>(renderer);
  }

  // Characters from `first` on, one each, in lines the screen shows whole.
  void DrawCharacters(std::size_t first, std::size_t count) {
    constexpr std::size_t kPerLine = kScreen.width / SquareSource::kSide;
    for (std::size_t start = first; start < first + count; start += kPerLine) {
      std::u16string line;
      for (std::size_t i = start; i < std::min(start + kPerLine, first + count); ++i)
        line.push_back(Character(i));
      textures->DrawLine(font, line, 0, 0, kScreen, kYellow);
    }
  }
  static char16_t Character(std::size_t i) { return static_cast<char16_t>(0x4E00 + i); }

  uint32_t PixelAt(int32_t x, int32_t y) {
    SDL_RenderFlush(renderer);
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
  }

  Surface surface;
  SDL_Renderer* renderer;
  std::unique_ptr<GlyphTextures> textures;
  const std::shared_ptr<SizedFont> font = std::make_shared<SizedFont>(std::make_unique<SquareSource>());
};

TEST_F(GlyphTexturesBound, OneTooManyLetsTheFontsTexturesGoAndTheNextAreMadeAnew) {
  DrawCharacters(0, kMostTextures);
  EXPECT_EQ(textures->count(), kMostTextures);
  DrawCharacters(0, kMostTextures);  // all kept: none let go at the bound
  EXPECT_EQ(textures->count(), kMostTextures);

  DrawCharacters(kMostTextures, 1);
  EXPECT_EQ(textures->count(), 1u);

  const uint32_t yellow = SDL_MapRGB(surface->format, kYellow.r, kYellow.g, kYellow.b);
  const uint32_t blue = SDL_MapRGB(surface->format, kBlue.r, kBlue.g, kBlue.b);
  SDL_FillRect(surface.get(), nullptr, blue);
  textures->DrawLine(font, std::u16string(1, Character(0)), 10, 20, kScreen, kYellow);
  EXPECT_EQ(textures->count(), 2u);
  EXPECT_EQ(PixelAt(10, 20), yellow);
  EXPECT_EQ(PixelAt(11, 21), yellow);
  EXPECT_EQ(PixelAt(12, 20), blue);
}

TEST_F(GlyphTexturesBound, EverNewCharactersHoldNoMoreThanTheBound) {
  std::size_t most = 0;
  for (std::size_t i = 0; i < 6 * kMostTextures; ++i) {
    DrawCharacters(i, 1);
    most = std::max(most, textures->count());
  }
  EXPECT_EQ(most, kMostTextures);
}

}  // namespace
}  // namespace zz
