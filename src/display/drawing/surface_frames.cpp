#include "display/drawing/surface_frames.h"

#include <utility>

#include "display/drawing/glyph_painter.h"

namespace zz {

void SurfaceFrames::Open(SDL_Surface* target, SDL_Color ground) {
  ground_ = ground;
  record_.Open(target, GroundPixel(target));
}

void SurfaceFrames::ClearedTo(SDL_Color ground) {
  Forget();
  ground_ = ground;
}

void SurfaceFrames::Forget() {
  pendingClear_.Forget();
  record_.Forget();
}

void SurfaceFrames::Draw(DrawnLine line, SDL_Surface* target) {
  if (record_.open()) {
    record_.Add(std::move(line));
    return;
  }
  pendingClear_.SettleAll(target);
  record_.Forget();
  DrawLine(line, target);
}

void SurfaceFrames::Settle(SDL_Surface* target) {
  if (record_.open() && !record_.CloseUnchanged(target)) {
    pendingClear_.Start(target, GroundPixel(target));
    for (const DrawnLine& line : record_.shown()) DrawLine(line, target);
  }
  if (pendingClear_.pending()) pendingClear_.SettleAll(target);
}

void SurfaceFrames::DrawLine(const DrawnLine& line, SDL_Surface* target) {
  ink_.Prepare(*target->format, line.colour, ground_);
  for (const GlyphPlacement& placed : line.layout->glyphs) {
    pendingClear_.Settle(target, placed.top, int64_t{placed.top} + placed.height, placed.left,
                         int64_t{placed.left} + placed.width);
    if (const Glyph* glyph = line.font->Find(placed.character))
      PaintGlyph(glyph->image, target, placed.left, placed.top, ink_);
  }
}

uint32_t SurfaceFrames::GroundPixel(const SDL_Surface* target) const {
  return SDL_MapRGBA(target->format, ground_.r, ground_.g, ground_.b, 255);
}

}  // namespace zz
