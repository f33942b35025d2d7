/*
 * Builds a RenderTarget for a window or a memory surface and records its renderer, its output size
 * and whether it is the software renderer. Both factories go through Start. A failure there drops
 * the half-made target, whose destructor frees whatever it had already taken.
 */
#include "display/drawing/render_target.h"

#include "display/failure/sdl_failure.h"

namespace zz {

std::unique_ptr<RenderTarget> RenderTarget::ForWindow(SDL_Window* window) {
  auto target = std::unique_ptr<RenderTarget>(new RenderTarget(window, nullptr));
  // Vertical sync starts off: the first presents must not wait for the blank.
  if (!target->Start(SDL_CreateRenderer(window, -1, 0))) return nullptr;
  SDL_RendererInfo info{};
  const bool known = SDL_GetRendererInfo(target->renderer_, &info) == 0;
  // When the renderer's info cannot be read, neither drawing into the surface nor waiting for the
  // blank is assumed.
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
  // The renderer is destroyed before the surface it draws into.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool RenderTarget::Start(SDL_Renderer* renderer) {
  if (renderer == nullptr) {
    ReportSdlFailure("cannot create the renderer");
    return false;
  }
  // The renderer is stored before the size is read, so that a failing read still leaves it to the
  // destructor.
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

}  // namespace zz
