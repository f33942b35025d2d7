// Glyph images as textures of an accelerated renderer: white, with the glyph's coverage as alpha,
// drawn 1:1 in the drawing colour by colour modulation.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "display/drawing/glyph_runs.h"

namespace zz {

// The renderer that glyph textures belong to, shared by a display and its fonts. The display
// counts a new generation when the renderer has lost its textures, and clears the renderer before
// destroying it (which frees every texture it made).
struct TextureOwner {
  SDL_Renderer* renderer = nullptr;
  uint32_t generation = 0;
};

// One font's textures, by character: made on first use and again after the renderer has lost
// them.
class GlyphTextures {
 public:
  explicit GlyphTextures(std::shared_ptr<const TextureOwner> owner);
  ~GlyphTextures();
  GlyphTextures(const GlyphTextures&) = delete;
  GlyphTextures& operator=(const GlyphTextures&) = delete;

  // Draws the character's image with its top-left at (x, y) in the colour. An image the renderer
  // cannot make (out of memory, say) is not drawn, reported once, and tried again at each draw, so
  // that it shows once it can be made.
  void Draw(char16_t character, const GlyphRuns& image, int32_t x, int32_t y, SDL_Color colour);

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    bool failed = false;  // the last try failed, and was reported
  };

  // Twice the characters a font keeps glyphs of: past it, textures are all made again as used.
  static constexpr std::size_t kMostTextures = 2 * (95 + 256);

  Texture& TextureFor(char16_t character);
  void ForgetStale();
  void DestroyAll();

  std::shared_ptr<const TextureOwner> owner_;
  uint32_t generation_ = 0;
  std::unordered_map<char16_t, Texture> textures_;
};

}  // namespace zz
