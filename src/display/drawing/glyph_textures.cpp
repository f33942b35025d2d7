#include "display/drawing/glyph_textures.h"

#include <algorithm>

#include "display/failure/sdl_failure.h"

namespace zz {

namespace {

// SDL's software renderer blends ARGB8888 sources under white modulation through an approximate
// path (edges up to 3 below exact rounding). ABGR8888 sources go through the path that stays
// within 1 of exact rounding for every colour, and full coverage gives exactly the colour.
constexpr uint32_t kGlyphFormat = SDL_PIXELFORMAT_ABGR8888;
constexpr uint32_t kWhite = 0x00FFFFFF;

// Null when the renderer cannot make it, reported on standard error when `report` says so.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, const GlyphRuns& image, bool report) {
  const std::vector<uint8_t> coverage = image.Coverage();
  std::vector<uint32_t> pixels(coverage.size());
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint32_t>(coverage[i]) << 24 | kWhite;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, kGlyphFormat, SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
  if (texture == nullptr) {
    if (report) ReportSdlFailure("cannot make a glyph image");
    return nullptr;
  }
  if (SDL_UpdateTexture(texture, nullptr, pixels.data(), image.width() * 4) != 0 ||
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) != 0) {
    if (report) ReportSdlFailure("cannot fill a glyph image");
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  // Drawn 1:1 at whole pixels: no filtering, so no texel ever bleeds into its neighbour.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

GlyphTextures::~GlyphTextures() {
  for (FontTextures& made : fonts_) DestroyAll(made);
}

void GlyphTextures::DrawLine(const std::shared_ptr<SizedFont>& font, std::u16string_view text, float x,
                             float y, ScreenSize screen, SDL_Color colour) {
  FreeThoseOfFontsGone();
  FontTextures& made = TexturesOf(font);
  font->LayOut(text, x, y, screen,
               [&](const Glyph& glyph, int32_t left, int32_t top) { Draw(made, glyph, left, top, colour); });
}

void GlyphTextures::Forget() {
  for (FontTextures& made : fonts_) DestroyAll(made);
}

std::size_t GlyphTextures::count() const {
  std::size_t count = 0;
  for (const FontTextures& made : fonts_) count += made.textures.size();
  return count;
}

GlyphTextures::FontTextures& GlyphTextures::TexturesOf(const std::shared_ptr<SizedFont>& font) {
  const auto found = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const FontTextures& made) { return made.serial == font->serial(); });
  if (found != fonts_.end()) return *found;
  return fonts_.emplace_back(FontTextures{font, font->serial(), {}});
}

// A font is gone once the last of its users has let go of it: nothing draws with it again.
void GlyphTextures::FreeThoseOfFontsGone() {
  for (FontTextures& made : fonts_) {
    if (made.font.expired()) DestroyAll(made);
  }
  std::erase_if(fonts_, [](const FontTextures& made) { return made.font.expired(); });
}

void GlyphTextures::Draw(FontTextures& made, const Glyph& glyph, int32_t x, int32_t y, SDL_Color colour) {
  Texture& texture = TextureFor(made, glyph.character);
  if (texture.texture == nullptr) {
    texture.texture = MakeTexture(renderer_, glyph.image, !texture.failed);
    texture.failed = texture.texture == nullptr;
    if (texture.failed) return;
  }
  const SDL_Rect target{x, y, glyph.image.width(), glyph.image.height()};
  SDL_SetTextureColorMod(texture.texture, colour.r, colour.g, colour.b);
  SDL_RenderCopy(renderer_, texture.texture, nullptr, &target);
}

GlyphTextures::Texture& GlyphTextures::TextureFor(FontTextures& made, char16_t character) {
  if (made.textures.size() >= kMostTextures && made.textures.count(character) == 0) DestroyAll(made);
  return made.textures[character];
}

void GlyphTextures::DestroyAll(FontTextures& made) {
  for (auto& [character, texture] : made.textures) {
    if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
  }
  made.textures.clear();
}

}  // namespace zz
