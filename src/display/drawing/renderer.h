// The renderer side of the display: clears, draws lines of text in the selected font and colour,
// and shows the frame. On the software renderer the glyphs are blended into its surface by hand
// (surface_frames), elsewhere drawn as the renderer's textures (glyph_textures).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "display/drawing/glyph_painter.h"
#include "display/drawing/glyph_textures.h"
#include "display/drawing/surface_frames.h"
#include "display/fonts/sized_font.h"
#include "display/pacing/clock.h"

namespace zz {

// What a renderer draws into: SDL's renderer for a full-screen window, or the software
// renderer for a memory surface. Made once, with the facts the drawing depends on: whether its
// presents can wait for the vertical blank, the size it draws at, and the surface the glyphs can
// be blended into by hand.
class RenderTarget {
 public:
  // The renderer SDL's hints choose for the window, its vertical sync off; null when there is
  // none (said on standard error).
  static std::unique_ptr<RenderTarget> ForWindow(SDL_Window* window);
  // The software renderer drawing into a memory surface of that size; null when there is none.
  static std::unique_ptr<RenderTarget> ForSurface(int32_t width, int32_t height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  // Null for a memory surface.
  SDL_Window* window() const { return window_; }
  // Accelerated renderers only: the software one has no blank.
  bool waitsForBlank() const { return waitsForBlank_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  // Reads the drawing size again, after the window's size changed.
  void ReadSize();

  // The software renderer's surface, when the glyphs can be blended into it by hand; null
  // otherwise (the renderer then draws them). Blending them ourselves touches only their inked
  // pixels, once; SDL's copy of a colour-modulated texture costs several times more per pixel,
  // which at 1080p is a third of the frame. A window's surface is asked for afresh each time, as a
  // resize replaces it.
  SDL_Surface* DirectTarget() const {
    if (!software_) return nullptr;
    SDL_Surface* target = surface_ != nullptr ? surface_ : SDL_GetWindowSurface(window_);
    return CanPaintGlyphsInto(target) ? target : nullptr;
  }

 private:
  RenderTarget(SDL_Window* window, SDL_Surface* surface) : window_(window), surface_(surface) {}
  bool Start(SDL_Renderer* renderer);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;  // the software renderer: text is drawn into its surface
  bool waitsForBlank_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
};

class Renderer {
 public:
  explicit Renderer(std::unique_ptr<RenderTarget> target);

  int32_t width() const { return target_->width(); }
  int32_t height() const { return target_->height(); }
  // Whether the glyphs are blended into its surface by hand, which a present sends as it stands.
  bool DrawsIntoSurface() const { return target_->DirectTarget() != nullptr; }
  // Text is laid out and drawn only inside the top-left `width` x `height` from here on (the key
  // of a card whose monitor is smaller than the key's): what lies beyond stays the clear colour.
  void LimitTo(int32_t width, int32_t height);

  void SetAlphaBlending();
  void SetClearColour(int32_t red, int32_t green, int32_t blue);
  // Starts a frame on a clear to the clear colour.
  void StartFrame();
  void SetDrawColour(int32_t red, int32_t green, int32_t blue);
  // Null selects the built-in 8x16 font.
  void SelectFont(std::shared_ptr<SizedFont> font) { font_ = std::move(font); }
  void DrawString(std::u16string_view text, float x, float y);

  // Whether the presents that follow wait for the vertical blank, as the presenting rule asks for
  // each present. Off at first. A renderer without a blank (the software one) is never switched:
  // SDL would only pretend a blank with a timer. A renderer that refuses the switch is left as it
  // is from then on, said once on standard error.
  void SetVerticalSync(bool on);
  // Puts all the frame still owes on the surface: part of a pass's work, before it waits.
  void Settle();
  // Shows the frame. The display's clock is read only where it decides what is sent: for a window
  // whose surface the glyphs are blended into.
  void Show(Clock& clock);

  // The picture as 0x00RRGGBB pixels, row by row; empty when it cannot be read (said on standard
  // error).
  std::vector<uint32_t> ReadPixels();

  // Nothing on the surface is taken as known any more: the next frame is drawn and sent in full.
  void Forget() { frames_.Forget(); }
  // The renderer has lost its textures.
  void OnTexturesLost();
  // The window's surface may have been made anew (even at the same address), or the screen may
  // have lost what the window showed; a resize changes the drawing size too.
  void OnWindowChanged(bool resized);

 private:
  template <typename Step>
  bool ForgetFrameIfMemoryRunsOut(Step&& step);
  void OpenFrame();
  void ClearNow();
  void DrawOrRecordString(std::u16string_view text, float x, float y);
  void SettleFrame();
  void ShowSurface(Clock& clock);

  std::unique_ptr<RenderTarget> target_;
  bool vsyncSwitchable_;  // the renderer has a blank, and has not refused a switch
  bool vsyncOn_ = false;
  GlyphTextures textures_;  // freed before the renderer
  SurfaceFrames frames_;
  SDL_Color drawColour_{255, 255, 255, 255};
  SDL_Color clearColour_{0, 0, 0, 255};
  std::shared_ptr<SizedFont> builtinFont_;
  std::shared_ptr<SizedFont> font_;  // null: the built-in font
  ScreenSize limit_{INT32_MAX, INT32_MAX};
};

}  // namespace zz
