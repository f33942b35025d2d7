#include "display/drawing/glyph_textures.h"

#include <vector>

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

GlyphTextures::GlyphTextures(std::shared_ptr<const TextureOwner> owner)
    : owner_(std::move(owner)), generation_(owner_->generation) {}

GlyphTextures::~GlyphTextures() {
  // Once the renderer is gone it has freed the textures itself.
  if (owner_->renderer != nullptr) DestroyAll();
}

void GlyphTextures::Draw(char16_t character, const GlyphRuns& image, int32_t x, int32_t y, SDL_Color colour) {
  if (owner_->renderer == nullptr) return;
  ForgetStale();
  Texture& made = TextureFor(character);
  if (made.texture == nullptr) {
    made.texture = MakeTexture(owner_->renderer, image, !made.failed);
    made.failed = made.texture == nullptr;
    if (made.failed) return;
  }
  const SDL_Rect target{x, y, image.width(), image.height()};
  SDL_SetTextureColorMod(made.texture, colour.r, colour.g, colour.b);
  SDL_RenderCopy(owner_->renderer, made.texture, nullptr, &target);
}

GlyphTextures::Texture& GlyphTextures::TextureFor(char16_t character) {
  if (textures_.size() >= kMostTextures && textures_.count(character) == 0) DestroyAll();
  return textures_[character];
}

void GlyphTextures::ForgetStale() {
  if (generation_ == owner_->generation) return;
  DestroyAll();
  generation_ = owner_->generation;
}

void GlyphTextures::DestroyAll() {
  for (auto& [character, made] : textures_) {
    if (made.texture != nullptr) SDL_DestroyTexture(made.texture);
  }
  textures_.clear();
}

}  // namespace zz
