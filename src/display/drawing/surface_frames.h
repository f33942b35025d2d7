// The frames drawn by our own hand on the software renderer's surface: a frame's lines are
// recorded as it is composed, and put on the surface when it is settled (before it is shown or
// read, or anything else draws), unless the surface holds that very frame already; its clear
// reaches each row just before the first glyph drawn there.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "display/drawing/frame_record.h"
#include "display/drawing/ink.h"
#include "display/drawing/pending_clear.h"

namespace zz {

class SurfaceFrames {
 public:
  // A clear of the surface to the ground opens a frame: its lines are recorded from here on.
  void Open(SDL_Surface* target, SDL_Color ground);
  // The renderer itself has cleared the surface to the ground: nothing of ours is known there.
  void ClearedTo(SDL_Color ground);
  // Something other than a recorded frame drew on the surface, or may have replaced it.
  void Forget();

  // Whether the frame still owes the surface anything: its recorded lines, or its clear.
  bool owing() const { return record_.open() || pendingClear_.pending(); }

  // Records the line in the open frame. With no frame open it is drawn at once, on top of what
  // the surface holds, which is then no longer a frame we know.
  void Draw(DrawnLine line, SDL_Surface* target);

  // Puts on the surface all that the frame still owes it: the recorded lines, then the rows the
  // clear has left pending.
  void Settle(SDL_Surface* target);

  // The rows that differ from what the surface showed before, since last asked.
  ChangedRows TakeChangedRows() { return record_.TakeChangedRows(); }

 private:
  void DrawLine(const DrawnLine& line, SDL_Surface* target);
  uint32_t GroundPixel(const SDL_Surface* target) const;

  FrameRecord record_;
  PendingClear pendingClear_;
  Ink ink_;  // of the line being drawn
  // The colour the surface was last cleared to, under every glyph drawn on it since.
  SDL_Color ground_{0, 0, 0, 255};
};

}  // namespace zz
