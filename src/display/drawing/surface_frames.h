// The frames drawn by our own hand on the software renderer's surface: a frame's lines are
// recorded as it is composed, and put on the surface when it is settled (before it is shown or
// read, or anything else draws), unless the surface holds that very frame already; its clear
// reaches each row just before the first glyph drawn there. Three parts work together here: the
// frame record (what the surface holds, and the rows a new frame changes), the pending clear (the
// rows still owed the clear) and the surface's frames that drive both.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "display/drawing/glyph_painter.h"
#include "display/fonts/line_layout.h"
#include "display/fonts/sized_font.h"
#include "display/pacing/interval.h"

namespace zz {

// A line as a frame draws it: laid out in a font, in a colour.
struct DrawnLine {
  std::shared_ptr<SizedFont> font;  // held while the line may still be drawn
  std::shared_ptr<const LineLayout> layout;
  SDL_Color colour{0, 0, 0, 0};
};

// Rows of the surface that differ from what was last shown.
struct ChangedRows {
  bool all = false;
  int32_t top = 0;
  int32_t bottom = 0;  // empty when top == bottom and not all

  bool empty() const { return !all && top >= bottom; }
};

// The glyphs of a frame drawn on a cleared software surface, recorded instead of drawn until the
// frame is shown. The surface is kept from frame to frame, so a frame that places the same glyphs
// on the same clear as the one the surface holds needs no drawing at all, and a window needs to be
// sent only the rows where the two differ. A title card stands still most of the time: its frames
// then cost the layout of its lines and nothing else, whatever their length or size.
class FrameRecord {
 public:
  // A clear of the surface to the pixel opens a frame: its glyphs are recorded from here on.
  void Open(const SDL_Surface* target, uint32_t clearPixel);
  bool open() const { return open_; }

  // The next line of the frame.
  void Add(DrawnLine line);

  // Closes the frame. True when the surface already holds exactly this frame, so nothing needs
  // drawing; otherwise the frame's lines are to be drawn on a fresh clear, and the rows where
  // they differ from the previous frame's count as changed.
  bool CloseUnchanged(const SDL_Surface* target);
  const std::vector<DrawnLine>& shown() const { return shown_; }

  // Something other than a recorded frame drew on the surface, or may have replaced it: what it
  // holds is unknown, and all of it has changed.
  void Forget();

  // The rows changed since the last call, which starts counting afresh.
  ChangedRows TakeChangedRows();

 private:
  using Lines = std::vector<DrawnLine>;
  static bool SameLine(const DrawnLine& a, const DrawnLine& b);
  void ChangeWhereTheyDiffer(const Lines& before, const Lines& after);
  void Change(const LineLayout& line);

  bool open_ = false;
  const SDL_Surface* openTarget_ = nullptr;
  uint32_t openPixel_ = 0;
  Lines lines_;

  bool known_ = false;  // the surface holds the shown frame
  const SDL_Surface* shownTarget_ = nullptr;
  int32_t shownWidth_ = 0;
  int32_t shownHeight_ = 0;
  uint32_t shownPixel_ = 0;
  Lines shown_;

  ChangedRows changed_{true, 0, 0};
};

// Clearing the software renderer's surface as drawing reaches each row. A clear only marks rows:
// a glyph fills its rows just before it is blended into them, and the rows no glyph touched are
// filled before the frame is shown or read, or anything else draws. The surface is kept across
// presents, so a row that still holds the clear colour is not filled again, and of a row drawn on
// only the stretch that was drawn on is. The picture is always the same as a fill of the whole
// surface; what is saved is filling 8 MB a frame at 1080p, and blending into rows that such a
// fill has pushed out of the cache. Every fill is SDL's: its streaming stores are several times
// faster than writing through the cache, even for rows about to be drawn on.
class PendingClear {
 public:
  // The surface is to be cleared to the pixel (in its format).
  void Start(SDL_Surface* target, uint32_t pixel);

  // Something is about to be drawn on rows [top, bottom), columns [left, right): fills what is
  // still to be filled of those rows, and notes the columns as drawn on. A
  // surface other than the one the clear was started on has replaced it (a resized window): the
  // clear then covers all of the new one.
  void Settle(SDL_Surface* target, int64_t top, int64_t bottom, int64_t left, int64_t right);

  // Fills everything still to be filled.
  void SettleAll(SDL_Surface* target);

  // Something other than our glyphs may draw on the surface: no row is known to hold the clear
  // colour any more. Nothing is left pending either.
  void Forget();

  bool pending() const { return pendingRows_ > 0; }

 private:
  enum class State : uint8_t { kGround, kPending, kDrawn };
  // Columns [left, right) of a row may differ from the clear colour (pending: until filled).
  struct Row {
    State state;
    int32_t left;
    int32_t right;
  };

  bool Follows(const SDL_Surface* target) const;
  void FillPending(int32_t top, int32_t bottom);
  // Fills rows [top, bottom), all pending over the same columns.
  void Fill(int32_t top, int32_t bottom, const Row& span);

  SDL_Surface* target_ = nullptr;
  int32_t width_ = 0;
  uint32_t pixel_ = 0;
  std::vector<Row> rows_;
  int32_t pendingRows_ = 0;
};

class SurfaceFrames {
 public:
  // The whole surface is sent to the screen this often even when nothing changed, so that the
  // screen mends itself should it ever lose the picture without telling us.
  static constexpr uint32_t kWholeSurfaceMilliseconds = 1000;

  // A clear of the surface to the ground opens a frame: its lines are recorded from here on.
  void Open(SDL_Surface* target, SDL_Color ground);
  // The renderer itself has cleared the surface to the ground: nothing of ours is known there.
  void ClearedTo(SDL_Color ground);
  // Something other than a recorded frame drew on the surface, or may have replaced it.
  void Forget();

  // Glyphs are drawn only inside the top-left `width` x `height` of the surface from here on (the
  // matte of a card on a smaller monitor than its key's): what lies beyond stays the ground.
  void LimitTo(int32_t width, int32_t height);

  // Whether the frame still owes the surface anything: its recorded lines, or its clear.
  bool owing() const { return record_.open() || pendingClear_.pending(); }

  // Records the line in the open frame. With no frame open it is drawn at once, on top of what
  // the surface holds, which is then no longer a frame we know.
  void Draw(DrawnLine line, SDL_Surface* target);

  // Puts on the surface all that the frame still owes it: the recorded lines, then the rows the
  // clear has left pending.
  void Settle(SDL_Surface* target);

  // The rows to send to the screen at `now` (a reading of the display's clock): those that differ
  // from what the surface showed before, since last asked, and all of them once
  // kWholeSurfaceMilliseconds have passed since the whole surface was last sent.
  ChangedRows TakeRowsToShow(uint32_t now);

 private:
  void DrawLine(const DrawnLine& line, SDL_Surface* target);
  uint32_t GroundPixel(const SDL_Surface* target) const;
  SDL_Rect Clip(const SDL_Surface* target) const;

  FrameRecord record_;
  PendingClear pendingClear_;
  Ink ink_;  // of the line being drawn
  // The colour the surface was last cleared to, under every glyph drawn on it since.
  SDL_Color ground_{0, 0, 0, 255};
  Interval wholeSurface_{kWholeSurfaceMilliseconds};
  int32_t limitWidth_ = INT32_MAX;
  int32_t limitHeight_ = INT32_MAX;
};

}  // namespace zz
