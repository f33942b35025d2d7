// The renderer side of the display: clears, draws lines of text in the selected font and colour,
// and shows the frame. On the software renderer the glyphs are blended into its surface by hand
// (surface_frames), elsewhere drawn as the renderer's textures (glyph_textures).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "display/drawing/glyph_textures.h"
#include "display/drawing/render_target.h"
#include "display/drawing/surface_frames.h"
#include "display/drawing/vertical_sync.h"
#include "display/fonts/sized_font.h"

namespace zz {

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderTarget> target);

  int32_t width() const { return target_->width(); }
  int32_t height() const { return target_->height(); }

  void SetAlphaBlending();
  void SetClearColour(int32_t red, int32_t green, int32_t blue);
  // Starts a frame on a clear to the clear colour.
  void StartFrame();
  void SetDrawColour(int32_t red, int32_t green, int32_t blue);
  // Null selects the built-in 8x16 font.
  void SelectFont(std::shared_ptr<SizedFont> font) { font_ = std::move(font); }
  void DrawString(std::u16string_view text, float x, float y);

  // Whether the presents that follow wait for the vertical blank.
  void SetVerticalSync(bool on) { verticalSync_.Set(on); }
  // Puts all the frame still owes on the surface: part of a pass's work, before it waits.
  void Settle();
  // Shows the frame.
  void Show();

  // The picture as 0x00RRGGBB pixels, row by row.
  std::vector<uint32_t> ReadPixels();

  // Nothing on the surface is taken as known any more: the next frame is drawn and sent in full.
  void Forget() { frames_.Forget(); }
  // The renderer has lost its textures.
  void OnTexturesLost();
  // The window's surface may have been made anew (even at the same address), or the screen may
  // have lost what the window showed; a resize changes the drawing size too.
  void OnWindowChanged(bool resized);

 private:
  void OpenFrame();
  void ClearNow();
  void DrawOrRecordString(std::u16string_view text, float x, float y);
  void SettleFrame();
  void ShowSurface();

  std::unique_ptr<RenderTarget> target_;
  VerticalSync verticalSync_;
  GlyphTextures textures_;  // freed before the renderer
  SurfaceFrames frames_;
  int32_t presentsSinceWhole_ = 0;
  SDL_Color drawColour_{255, 255, 255, 255};
  SDL_Color clearColour_{0, 0, 0, 255};
  std::shared_ptr<SizedFont> builtinFont_;
  std::shared_ptr<SizedFont> font_;  // null: the built-in font
};

}  // namespace zz
