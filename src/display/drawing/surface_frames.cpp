/*
 * Keeps a surface drawn by hand in step with the text on it, at the least cost. SurfaceFrames
 * records a frame's lines while it is open. On Settle, FrameRecord compares them with the frame
 * last shown: an identical frame is neither redrawn nor sent, and a different one is redrawn with
 * the differing rows noted for TakeRowsToShow. PendingClear delays the clear, filling a row's
 * stale columns only just before a glyph lands there or when the frame settles. Forget drops all
 * of it, so the next frame is drawn and sent whole.
 */
#include "display/drawing/surface_frames.h"

#include <algorithm>
#include <utility>

#include "display/drawing/sdl_colour.h"

namespace zz {

// The ground is kept because DrawLine's ink blends against it.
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

// Outside an open frame the surface matches no known frame, so the owed clear is finished and the
// record forgotten before the line is drawn at once.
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
  // CloseUnchanged returning true means the surface already shows these lines on this ground, so
  // nothing is cleared or drawn. Otherwise the clear restarts and the lines are drawn over it. The
  // rows no glyph reached are filled afterwards.
  if (record_.open() && !record_.CloseUnchanged(target)) {
    pendingClear_.Start(target, GroundPixel(target));
    for (const DrawnLine& line : record_.shown()) DrawLine(line, target);
  }
  if (pendingClear_.pending()) pendingClear_.SettleAll(target);
}

void SurfaceFrames::DrawLine(const DrawnLine& line, SDL_Surface* target) {
  ink_.Prepare(*target->format, line.colour, ground_);
  const SDL_Rect clip = Clip(target);
  for (const GlyphPlacement& placed : line.layout->glyphs) {
    // The clear must reach the glyph's rows before it is painted, or a later fill would erase it.
    // The bottom and right edges are summed in 64 bits so they cannot overflow.
    pendingClear_.Settle(target, placed.top, int64_t{placed.top} + placed.height, placed.left,
                         int64_t{placed.left} + placed.width);
    // A character the font cannot find is skipped, but its rows have still been cleared.
    if (const Glyph* glyph = line.font->Find(placed.character))
      PaintGlyph(glyph->image, target, clip, placed.left, placed.top, ink_);
  }
}

void SurfaceFrames::LimitTo(int32_t width, int32_t height) {
  if (width == limitWidth_ && height == limitHeight_) return;
  limitWidth_ = width;
  limitHeight_ = height;
  // A new limit changes where text may be drawn, so nothing on the surface is taken as known any
  // more.
  Forget();
}

SDL_Rect SurfaceFrames::Clip(const SDL_Surface* target) const {
  SDL_Rect clip = target->clip_rect;
  // For example, a clip at x 0, 1920 wide, with a limit of 1280 gives a width of 1280. A limit
  // left of the clip's x gives 0, never a negative width.
  clip.w = std::max(0, std::min(clip.w, limitWidth_ - clip.x));
  clip.h = std::max(0, std::min(clip.h, limitHeight_ - clip.y));
  return clip;
}

ChangedRows SurfaceFrames::TakeRowsToShow(uint32_t now) {
  ChangedRows rows = record_.TakeChangedRows();
  // A due timer forces a whole send even when nothing changed. Any whole send restarts the timer.
  if (wholeSurface_.Due(now)) rows.all = true;
  if (rows.all) wholeSurface_.Restart(now);
  return rows;
}

uint32_t SurfaceFrames::GroundPixel(const SDL_Surface* target) const {
  return SDL_MapRGBA(target->format, ground_.r, ground_.g, ground_.b, 255);
}

// The frame record.

void FrameRecord::Open(const SDL_Surface* target, uint32_t clearPixel) {
  open_ = true;
  openTarget_ = target;
  openPixel_ = clearPixel;
  lines_.clear();
}

void FrameRecord::Add(DrawnLine line) {
  lines_.push_back(std::move(line));
}

bool FrameRecord::CloseUnchanged(const SDL_Surface* target) {
  open_ = false;
  // The surface may have been made anew at the same address: its size is checked too.
  const bool sameSurface = known_ && target == openTarget_ && target == shownTarget_ &&
                           target->w == shownWidth_ && target->h == shownHeight_;
  const bool sameGround = sameSurface && openPixel_ == shownPixel_;
  // Because both ranges are given, std::equal also requires the same number of lines.
  if (sameGround && std::equal(lines_.begin(), lines_.end(), shown_.begin(), shown_.end(), &SameLine))
    return true;
  if (sameGround) {
    // On the same surface and ground only the rows of differing lines need sending. A new ground
    // or surface changes every row.
    ChangeWhereTheyDiffer(shown_, lines_);
  } else {
    changed_.all = true;
  }
  known_ = true;
  shownTarget_ = target;
  shownWidth_ = target->w;
  shownHeight_ = target->h;
  shownPixel_ = openPixel_;
  shown_.swap(lines_);
  lines_.clear();
  return false;
}

void FrameRecord::Forget() {
  open_ = false;
  lines_.clear();
  known_ = false;
  shown_.clear();
  // Setting all means the next show sends the whole surface.
  changed_.all = true;
}

ChangedRows FrameRecord::TakeChangedRows() {
  const ChangedRows changed = changed_;
  changed_ = ChangedRows{};
  return changed;
}

// The same layout handed out again is the same glyphs without a look at them.
bool FrameRecord::SameLine(const DrawnLine& a, const DrawnLine& b) {
  return SameColour(a.colour, b.colour) && (a.layout == b.layout || a.layout->SameGlyphs(*b.layout));
}

// Lines are paired by position, so a line inserted near the top marks every later line changed.
// Both the old and the new line's rows count, because the old glyphs must vanish.
void FrameRecord::ChangeWhereTheyDiffer(const Lines& before, const Lines& after) {
  const std::size_t lines = std::max(before.size(), after.size());
  for (std::size_t i = 0; i < lines; ++i) {
    const bool both = i < before.size() && i < after.size();
    if (both && SameLine(before[i], after[i])) continue;
    if (i < before.size()) Change(*before[i].layout);
    if (i < after.size()) Change(*after[i].layout);
  }
}

void FrameRecord::Change(const LineLayout& line) {
  for (const GlyphPlacement& placement : line.glyphs) {
    // Rows are clamped to the surface. For example, top -5 and height 20 on a 1080-row surface
    // give rows 0 to 15.
    const int32_t top = std::clamp(placement.top, 0, shownHeight_);
    const int32_t bottom =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{placement.top} + placement.height, 0, shownHeight_));
    if (top >= bottom) continue;
    // An empty range is replaced rather than merged, so its bounds never stretch the result.
    if (changed_.top >= changed_.bottom) {
      changed_.top = top;
      changed_.bottom = bottom;
    } else {
      changed_.top = std::min(changed_.top, top);
      changed_.bottom = std::max(changed_.bottom, bottom);
    }
  }
}

// The pending clear.

void PendingClear::Start(SDL_Surface* target, uint32_t pixel) {
  // A different surface, size or pixel makes every row pending across the full width. Otherwise
  // rows already at the ground stay so, and drawn rows become pending over only the columns their
  // glyphs inked.
  if (!Follows(target) || pixel != pixel_) {
    target_ = target;
    width_ = target->w;
    pixel_ = pixel;
    rows_.assign(static_cast<std::size_t>(std::max(target->h, 0)), Row{State::kPending, 0, width_});
  }
  pendingRows_ = 0;
  for (Row& row : rows_) {
    if (row.state == State::kGround) continue;
    row.state = State::kPending;
    ++pendingRows_;
  }
}

void PendingClear::Settle(SDL_Surface* target, int64_t top, int64_t bottom, int64_t left, int64_t right) {
  // With nothing owed, a surface that is no longer followed needs no work. Otherwise the whole new
  // surface becomes pending in the old pixel.
  if (!Follows(target)) {
    if (pendingRows_ == 0) return;
    Start(target, pixel_);
  }
  const int32_t first = static_cast<int32_t>(std::clamp<int64_t>(top, 0, target_->h));
  const int32_t end = static_cast<int32_t>(std::clamp<int64_t>(bottom, 0, target_->h));
  const int32_t from = static_cast<int32_t>(std::clamp<int64_t>(left, 0, width_));
  const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(right, 0, width_));
  if (from >= to) return;
  // For example, a row pending across columns 0 to 1920 is filled whole, then becomes drawn over
  // only 100 to 110.
  FillPending(first, end);
  for (int32_t y = first; y < end; ++y) {
    Row& row = rows_[static_cast<std::size_t>(y)];
    // The first glyph on a row sets its span, and later glyphs widen it.
    if (row.state != State::kDrawn) row = Row{State::kDrawn, from, to};
    row.left = std::min(row.left, from);
    row.right = std::max(row.right, to);
  }
}

void PendingClear::SettleAll(SDL_Surface* target) {
  if (pendingRows_ == 0) return;
  if (!Follows(target)) Start(target, pixel_);
  FillPending(0, static_cast<int32_t>(rows_.size()));
}

// Rows pending over the same columns are filled in one go; a filled row holds the clear colour.
void PendingClear::FillPending(int32_t top, int32_t bottom) {
  int32_t y = top;
  while (y < bottom && pendingRows_ > 0) {
    const Row row = rows_[static_cast<std::size_t>(y)];
    if (row.state != State::kPending) {
      ++y;
      continue;
    }
    // This gathers the run of pending rows sharing this row's span; they are marked as ground and
    // filled by one rectangle.
    int32_t end = y;
    while (end < bottom) {
      Row& next = rows_[static_cast<std::size_t>(end)];
      if (next.state != State::kPending || next.left != row.left || next.right != row.right) break;
      next.state = State::kGround;
      --pendingRows_;
      ++end;
    }
    Fill(y, end, row);
    y = end;
  }
}

void PendingClear::Forget() {
  target_ = nullptr;
  rows_.clear();
  pendingRows_ = 0;
}

bool PendingClear::Follows(const SDL_Surface* target) const {
  // The size is compared too, because a new surface can reuse the old address.
  return target == target_ && target->w == width_ && target->h == static_cast<int32_t>(rows_.size());
}

void PendingClear::Fill(int32_t top, int32_t bottom, const Row& span) {
  const SDL_Rect stretch{span.left, top, span.right - span.left, bottom - top};
  SDL_FillRect(target_, &stretch, pixel_);
}

}  // namespace zz
