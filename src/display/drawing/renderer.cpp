#include "display/drawing/renderer.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "display/drawing/sdl_colour.h"
#include "display/failure/sdl_failure.h"
#include "display/fonts/builtin_face.h"

namespace zz {

std::unique_ptr<RenderTarget> RenderTarget::ForWindow(SDL_Window* window) {
  auto target = std::unique_ptr<RenderTarget>(new RenderTarget(window, nullptr));
  // Vertical sync starts off: the first presents must not wait for the blank.
  if (!target->Start(SDL_CreateRenderer(window, -1, 0))) return nullptr;
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(target->renderer_, &info) == 0;
  target->software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  target->waitsForBlank_ = known && !target->software_;
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::ForSurface(int32_t width, int32_t height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) {
    ReportSdlFailure("cannot create the drawing surface");
    return nullptr;
  }
  auto target = std::unique_ptr<RenderTarget>(new RenderTarget(nullptr, surface));
  target->software_ = true;
  if (!target->Start(SDL_CreateSoftwareRenderer(surface))) return nullptr;
  return target;
}

RenderTarget::~RenderTarget() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool RenderTarget::Start(SDL_Renderer* renderer) {
  if (renderer == nullptr) {
    ReportSdlFailure("cannot create the renderer");
    return false;
  }
  renderer_ = renderer;
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) {
    ReportSdlFailure("cannot read the drawing size");
    return false;
  }
  return true;
}

void RenderTarget::ReadSize() {
  if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0)
    ReportSdlFailure("cannot read the drawing size");
}

Renderer::Renderer(std::unique_ptr<RenderTarget> target)
    : target_(std::move(target)),
      vsyncSwitchable_(target_->waitsForBlank()),
      textures_(target_->renderer()),
      builtinFont_(std::make_shared<SizedFont>(std::make_unique<BuiltinFace>())) {}

// The drawing side's one answer to memory that runs out in the middle of a frame (a glyph image,
// a line layout, the record of a frame that cannot be made): the step ends there, and what the
// surface holds is no longer known, so the next frame is drawn and sent whole and the picture
// comes back with the memory. False when the step ran out.
template <typename Step>
bool Renderer::ForgetFrameIfMemoryRunsOut(Step&& step) {
  try {
    step();
    return true;
  } catch (const std::bad_alloc&) {
    frames_.Forget();
    return false;
  }
}

void Renderer::SetAlphaBlending() {
  // Glyph images always blend by their alpha; this covers everything else drawn.
  if (SDL_SetRenderDrawBlendMode(target_->renderer(), SDL_BLENDMODE_BLEND) != 0)
    ReportSdlFailure("cannot set blending");
}

void Renderer::SetClearColour(int32_t red, int32_t green, int32_t blue) {
  clearColour_ = OpaqueColour(red, green, blue);
}

// A frame whose record cannot be opened falls back to the renderer's own clear: nothing of the
// frame is recorded then, and its lines are drawn at once on top of the clear.
void Renderer::StartFrame() {
  if (!ForgetFrameIfMemoryRunsOut([this] { OpenFrame(); })) ClearNow();
}

void Renderer::OpenFrame() {
  SDL_Surface* const target = target_->DirectTarget();
  if (target == nullptr) {
    ClearNow();
    return;
  }
  // What the renderer has queued lands first; the glyphs that follow are recorded.
  SDL_RenderFlush(target_->renderer());
  frames_.Open(target, clearColour_);
}

void Renderer::ClearNow() {
  frames_.ClearedTo(clearColour_);
  SDL_SetRenderDrawColor(target_->renderer(), clearColour_.r, clearColour_.g, clearColour_.b, 255);
  if (SDL_RenderClear(target_->renderer()) != 0) ReportSdlFailure("cannot clear");
}

void Renderer::SetDrawColour(int32_t red, int32_t green, int32_t blue) {
  drawColour_ = OpaqueColour(red, green, blue);
}

// A line that runs out of memory may be drawn in part.
void Renderer::DrawString(std::u16string_view text, float x, float y) {
  ForgetFrameIfMemoryRunsOut([&] { DrawOrRecordString(text, x, y); });
}

void Renderer::LimitTo(int32_t width, int32_t height) {
  limit_ = {width, height};
  frames_.LimitTo(width, height);
  // The surface's own clip stays whole: its pending clears must reach every row.
  if (DrawsIntoSurface()) return;
  const SDL_Rect area{0, 0, width, height};
  if (SDL_RenderSetClipRect(target_->renderer(), &area) != 0) ReportSdlFailure("cannot limit the drawing");
}

void Renderer::DrawOrRecordString(std::u16string_view text, float x, float y) {
  const std::shared_ptr<SizedFont>& font = font_ != nullptr ? font_ : builtinFont_;
  const ScreenSize screen{std::min(width(), limit_.width), std::min(height(), limit_.height)};
  SDL_Surface* const target = target_->DirectTarget();
  if (target != nullptr) {
    frames_.Draw(DrawnLine{font, font->Place(text, x, y, screen), drawColour_}, target);
    return;
  }
  SettleFrame();
  frames_.Forget();  // the renderer draws on rows we do not follow
  textures_.DrawLine(font, text, x, y, screen, drawColour_);
}

void Renderer::SetVerticalSync(bool on) {
  if (!vsyncSwitchable_ || on == vsyncOn_) return;
  if (SDL_RenderSetVSync(target_->renderer(), on ? 1 : 0) != 0) {
    ReportSdlFailure("cannot switch vertical sync");
    vsyncSwitchable_ = false;
    return;
  }
  vsyncOn_ = on;
}

// A frame that cannot be settled in full is shown as far as it got, and drawn whole next time.
void Renderer::Settle() {
  ForgetFrameIfMemoryRunsOut([this] { SettleFrame(); });
}

// Settling runs before anything but our own glyphs touches the surface. Should the surface no
// longer be drawable, the renderer clears it, and the glyphs are lost.
void Renderer::SettleFrame() {
  if (!frames_.owing()) return;
  SDL_Surface* const target = target_->DirectTarget();
  if (target == nullptr) {
    ClearNow();
    return;
  }
  frames_.Settle(target);
}

void Renderer::Show(Clock& clock) {
  Settle();
  ForgetFrameIfMemoryRunsOut([&] { ShowSurface(clock); });
}

// A window drawn by the software renderer is its surface: only the rows that changed are sent to
// the screen, none when the frame stands still, and the whole surface once a second (see
// SurfaceFrames::TakeRowsToShow). Everything else is presented whole.
void Renderer::ShowSurface(Clock& clock) {
  SDL_Window* const window = target_->window();
  if (window == nullptr || target_->DirectTarget() == nullptr) {
    SDL_RenderPresent(target_->renderer());
    return;
  }
  const ChangedRows changed = frames_.TakeRowsToShow(clock.Milliseconds());
  if (changed.all) {
    SDL_RenderPresent(target_->renderer());
    return;
  }
  if (changed.empty()) return;
  SDL_RenderFlush(target_->renderer());
  const SDL_Rect rows{0, changed.top, width(), changed.bottom - changed.top};
  if (SDL_UpdateWindowSurfaceRects(window, &rows, 1) != 0) {
    ReportSdlFailure("cannot show the changed rows");
    SDL_RenderPresent(target_->renderer());
  }
}

std::vector<uint32_t> Renderer::ReadPixels() {
  SettleFrame();
  // Once all the renderer has queued has landed.
  SDL_RenderFlush(target_->renderer());
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()));
  if (SDL_RenderReadPixels(target_->renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           width() * 4) != 0) {
    ReportSdlFailure("cannot read the pixels back");
    return {};
  }
  for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  return pixels;
}

void Renderer::OnTexturesLost() {
  textures_.Forget();
  frames_.Forget();
}

void Renderer::OnWindowChanged(bool resized) {
  frames_.Forget();
  if (resized) target_->ReadSize();
}

}  // namespace zz
