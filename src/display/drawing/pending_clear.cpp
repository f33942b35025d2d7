/*
 * Keeps a per-row record of what a deferred clear still owes the surface. Start marks every row
 * that does not already hold the clear pixel as pending: over the columns last drawn on, or the
 * full width for a new surface. Settle and SettleAll fill pending rows through FillPending, which
 * joins neighbouring rows with equal spans into one SDL_FillRect. Settle then widens the drawn
 * span of each row it covers.
 */
#include "display/drawing/pending_clear.h"

#include <algorithm>

namespace zz {

void PendingClear::Start(SDL_Surface* target, uint32_t pixel) {
  // A different surface, size or clear pixel makes every row's record meaningless, so all rows
  // restart pending over the full width.
  if (!Follows(target) || pixel != pixel_) {
    target_ = target;
    width_ = target->w;
    pixel_ = pixel;
    rows_.assign(static_cast<std::size_t>(std::max(target->h, 0)), Row{State::kPending, 0, width_});
  }
  pendingRows_ = 0;
  for (Row& row : rows_) {
    // A row still holding the clear pixel needs no fill. A drawn row keeps its left and right, so
    // only that stretch gets filled.
    if (row.state == State::kGround) continue;
    row.state = State::kPending;
    ++pendingRows_;
  }
}

void PendingClear::Settle(SDL_Surface* target, int64_t top, int64_t bottom, int64_t left, int64_t right) {
  if (!Follows(target)) {
    // With nothing pending there is nothing to fill, even on a surface not followed.
    if (pendingRows_ == 0) return;
    Start(target, pixel_);
  }
  const int32_t first = static_cast<int32_t>(std::clamp<int64_t>(top, 0, target_->h));
  const int32_t end = static_cast<int32_t>(std::clamp<int64_t>(bottom, 0, target_->h));
  const int32_t from = static_cast<int32_t>(std::clamp<int64_t>(left, 0, width_));
  const int32_t to = static_cast<int32_t>(std::clamp<int64_t>(right, 0, width_));
  if (from >= to) return;
  FillPending(first, end);
  for (int32_t y = first; y < end; ++y) {
    Row& row = rows_[static_cast<std::size_t>(y)];
    // FillPending has just turned this range's pending rows into ground, so a row not yet drawn
    // starts its span at [from, to); a drawn row's span only grows.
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
  // For example, rows 3 to 5 pending over [10, 40) and row 6 pending over [0, width) take two
  // fills.
  while (y < bottom && pendingRows_ > 0) {
    const Row row = rows_[static_cast<std::size_t>(y)];
    if (row.state != State::kPending) {
      ++y;
      continue;
    }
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
  return target == target_ && target->w == width_ && target->h == static_cast<int32_t>(rows_.size());
}

void PendingClear::Fill(int32_t top, int32_t bottom, const Row& span) {
  const SDL_Rect stretch{span.left, top, span.right - span.left, bottom - top};
  SDL_FillRect(target_, &stretch, pixel_);
}

}  // namespace zz
