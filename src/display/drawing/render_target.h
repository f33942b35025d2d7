// What the display draws into: an SDL renderer for the full-screen window, or the software
// renderer for a memory surface. Made once, with the facts the drawing depends on: whether its
// presents can wait for the vertical blank, the size it draws at, and the surface the glyphs can
// be blended into by hand.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "display/drawing/glyph_painter.h"

namespace zz {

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

}  // namespace zz
