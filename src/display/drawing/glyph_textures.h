// Glyph images as textures of an accelerated renderer: white, with the glyph's coverage as alpha,
// drawn 1:1 in the drawing colour by colour modulation. Kept by font and character, made on first
// use and again after the renderer has lost them; those of a font that is gone are freed.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "display/fonts/glyph_cache.h"
#include "display/fonts/sized_font.h"

namespace zz {

class GlyphTextures {
 public:
  // Destroyed before the renderer, which would otherwise free the textures itself.
  explicit GlyphTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~GlyphTextures();
  GlyphTextures(const GlyphTextures&) = delete;
  GlyphTextures& operator=(const GlyphTextures&) = delete;

  // Draws the line with its top-left at (x, y) in the colour, as the font lays it out. An image
  // the renderer cannot make (out of memory, say) is not drawn, reported once, and tried again
  // at each draw, so that it shows once it can be made.
  void DrawLine(const std::shared_ptr<SizedFont>& font, std::u16string_view text, float x, float y,
                ScreenSize screen, SDL_Color colour);

  // The renderer has lost its textures: every glyph image is made again when next drawn.
  void Forget();

  // How many textures are kept, of every font.
  std::size_t count() const;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    bool failed = false;  // the last try failed, and was reported
  };
  struct FontTextures {
    std::weak_ptr<const SizedFont> font;
    uint64_t serial = 0;
    std::unordered_map<char16_t, Texture> textures;
  };

  // Twice the glyphs a font keeps: past it, the font's textures are all made again as used.
  static constexpr std::size_t kMostTextures = 2 * GlyphCache::kMostGlyphs;

  FontTextures& TexturesOf(const std::shared_ptr<SizedFont>& font);
  void FreeThoseOfFontsGone();
  void Draw(FontTextures& made, const Glyph& glyph, int32_t x, int32_t y, SDL_Color colour);
  Texture& TextureFor(FontTextures& made, char16_t character);
  static void DestroyAll(FontTextures& made);

  SDL_Renderer* renderer_;
  std::vector<FontTextures> fonts_;
};

}  // namespace zz
