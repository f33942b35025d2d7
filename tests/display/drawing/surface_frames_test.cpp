#include "display/drawing/surface_frames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/fonts/builtin_face.h"
#include "support/manual_clock.h"
#include "support/owned_surface.h"

namespace zz {
namespace {

using Surface = test::OwnedSurface;

// The frame record.

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kBlue = 0x0000FF;

Surface MakeSurface(int width, int height) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888));
}

using Line = DrawnLine;

// A line of one 10x20 glyph.
Line Glyph(char16_t character, int32_t left, int32_t top, uint8_t red = 255, uint64_t font = 1) {
  auto layout = std::make_shared<LineLayout>();
  layout->font = font;
  layout->glyphs.push_back(GlyphPlacement{character, left, top, 10, 20});
  return Line{nullptr, layout, SDL_Color{red, 255, 255, 255}};
}

// The line with its layout copied and changed.
template <typename Change>
Line Changed(const Line& line, Change change) {
  auto layout = std::make_shared<LineLayout>(*line.layout);
  change(*layout);
  return Line{line.font, layout, line.colour};
}

// The lines' layouts, which the record hands back as they were given.
std::vector<std::shared_ptr<const LineLayout>> Layouts(const std::vector<Line>& lines) {
  std::vector<std::shared_ptr<const LineLayout>> layouts;
  for (const Line& line : lines) layouts.push_back(line.layout);
  return layouts;
}

// Shows a frame of the lines on a clear to the pixel; whether the surface already held it.
bool Show(FrameRecord& record, const SDL_Surface* surface, uint32_t pixel, const std::vector<Line>& lines) {
  record.Open(surface, pixel);
  for (const Line& line : lines) record.Add(line);
  return record.CloseUnchanged(surface);
}

TEST(SurfaceFramesRecord, AFrameIsDrawnUnlessTheSurfaceHoldsItAlready) {
  Surface surface = MakeSurface(100, 200);
  FrameRecord record;
  const std::vector<Line> card = {Glyph('V', 10, 50), Glyph('o', 20, 55)};
  EXPECT_FALSE(Show(record, surface.get(), kBlack, card));  // nothing known yet
  EXPECT_TRUE(Show(record, surface.get(), kBlack, card));
  EXPECT_EQ(Layouts(record.shown()), Layouts(card));
  // Lines laid out anew that put the same glyphs on the screen are the same picture.
  EXPECT_TRUE(Show(record, surface.get(), kBlack, {Glyph('V', 10, 50), Glyph('o', 20, 55)}));

  // Any difference of the clear or of one line's font, colour, or a glyph's character, place or
  // size; a line more or less.
  const Line taller = Changed(card[1], [](LineLayout& layout) { layout.glyphs[0].height = 21; });
  const Line twice = Changed(card[1], [](LineLayout& layout) { layout.glyphs.push_back(layout.glyphs[0]); });
  Line green = card[1];
  green.colour.g = 254;
  const std::vector<std::vector<Line>> others = {
      {card[0], Glyph('o', 20, 56)},
      {card[0], Glyph('o', 21, 55)},
      {card[0], Glyph('e', 20, 55)},
      {card[0], green},
      {card[0], Glyph('o', 20, 55, 255, 2)},
      {card[0], taller},
      {card[0], twice},
      {card[0]},
      {card[0], card[1], card[1]},
  };
  for (const auto& other : others) {
    EXPECT_FALSE(Show(record, surface.get(), kBlack, other));
    EXPECT_FALSE(Show(record, surface.get(), kBlack, card));
  }
  EXPECT_FALSE(Show(record, surface.get(), kBlue, card));
  EXPECT_TRUE(Show(record, surface.get(), kBlue, card));
}

TEST(SurfaceFramesRecord, ChangedRowsCoverTheGlyphsOfBothFramesClippedToTheSurface) {
  Surface surface = MakeSurface(100, 200);
  FrameRecord record;
  Show(record, surface.get(), kBlack, {Glyph('a', 0, 50)});
  EXPECT_TRUE(record.TakeChangedRows().all);  // the first frame is new everywhere
  EXPECT_TRUE(record.TakeChangedRows().empty());

  Show(record, surface.get(), kBlack, {Glyph('a', 0, 50)});
  EXPECT_TRUE(record.TakeChangedRows().empty());  // standing still: nothing to send

  Show(record, surface.get(), kBlack, {Glyph('a', 0, 100), Glyph('b', 0, 190)});
  ChangedRows rows = record.TakeChangedRows();
  EXPECT_FALSE(rows.all);
  EXPECT_EQ(rows.top, 50);      // where 'a' was
  EXPECT_EQ(rows.bottom, 200);  // 'b' reaches past the bottom edge

  // Changes add up until taken; a glyph wholly above the surface changes nothing.
  Show(record, surface.get(), kBlack, {Glyph('a', 0, -30)});
  Show(record, surface.get(), kBlack, {Glyph('a', 0, -30), Glyph('c', 0, 10)});
  rows = record.TakeChangedRows();
  EXPECT_EQ(rows.top, 10);
  EXPECT_EQ(rows.bottom, 200);  // still where b was
}

TEST(SurfaceFramesRecord, AnUnknownSurfaceIsDrawnAndSentWhole) {
  Surface surface = MakeSurface(100, 200);
  Surface other = MakeSurface(100, 201);
  FrameRecord record;
  const std::vector<Line> card = {Glyph('a', 0, 50)};
  Show(record, surface.get(), kBlack, card);
  record.TakeChangedRows();

  record.Forget();  // something else drew on it
  EXPECT_TRUE(record.TakeChangedRows().all);
  EXPECT_FALSE(Show(record, surface.get(), kBlack, card));
  EXPECT_TRUE(record.TakeChangedRows().all);

  Show(record, surface.get(), kBlack, card);
  EXPECT_FALSE(Show(record, surface.get(), kBlue, card));  // another clear colour
  EXPECT_TRUE(record.TakeChangedRows().all);

  EXPECT_FALSE(Show(record, other.get(), kBlue, card));  // a surface made anew
  EXPECT_TRUE(record.TakeChangedRows().all);
  // Made anew at the same address with another size.
  other->h = 150;
  EXPECT_FALSE(Show(record, other.get(), kBlue, card));
  other->h = 201;
}

// The pending clear.

constexpr uint32_t kOld = 0x11111111;
constexpr uint32_t kGround = 0x00AABBCC;

// A surface whose rows are one wider in memory than on screen, filled with kOld throughout.
Surface MakePaddedSurface(int width, int height) {
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width + 1, height, 32, SDL_PIXELFORMAT_XRGB8888));
  SDL_FillRect(surface.get(), nullptr, kOld);
  surface->w = width;  // the padding past w must never be written
  return surface;
}

// One letter a row: G filled with the ground, o still old, ? anything else; the padding pixel
// follows a bar.
std::string Rows(const SDL_Surface* surface) {
  std::string picture;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x <= surface->w; ++x) {
      if (x == surface->w) picture += '|';
      picture += row[x] == kGround ? 'G' : row[x] == kOld ? 'o' : '?';
    }
    picture += '\n';
  }
  return picture;
}

TEST(SurfaceFramesPendingClear, FillsOnlyTheRowsAskedForThenTheRest) {
  Surface surface = MakePaddedSurface(3, 5);
  PendingClear clear;
  clear.Start(surface.get(), kGround);
  EXPECT_EQ(Rows(surface.get()), "ooo|o\nooo|o\nooo|o\nooo|o\nooo|o\n");  // nothing yet
  clear.Settle(surface.get(), 1, 3, 0, INT64_MAX);
  EXPECT_EQ(Rows(surface.get()), "ooo|o\nGGG|o\nGGG|o\nooo|o\nooo|o\n");
  // A row once filled is not filled again: what was drawn on it stays.
  static_cast<uint32_t*>(surface->pixels)[surface->pitch / 4 + 1] = kOld;
  clear.Settle(surface.get(), -100, 2, 0, INT64_MAX);
  EXPECT_EQ(Rows(surface.get()), "GGG|o\nGoG|o\nGGG|o\nooo|o\nooo|o\n");
  EXPECT_TRUE(clear.pending());
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "GGG|o\nGoG|o\nGGG|o\nGGG|o\nGGG|o\n");
  EXPECT_FALSE(clear.pending());
}

TEST(SurfaceFramesPendingClear, RangesBeyondTheSurfaceAreClipped) {
  Surface surface = MakePaddedSurface(2, 3);
  PendingClear clear;
  clear.Start(surface.get(), kGround);
  clear.Settle(surface.get(), INT64_MIN, -1, 0, INT64_MAX);
  clear.Settle(surface.get(), 3, INT64_MAX, 0, INT64_MAX);
  EXPECT_EQ(Rows(surface.get()), "oo|o\noo|o\noo|o\n");
  clear.Settle(surface.get(), 2, INT64_MAX, 0, INT64_MAX);
  EXPECT_EQ(Rows(surface.get()), "oo|o\noo|o\nGG|o\n");
}

TEST(SurfaceFramesPendingClear, AReplacedSurfaceIsClearedWholeAndAFinishedClearTouchesNothing) {
  Surface first = MakePaddedSurface(2, 2);
  Surface second = MakePaddedSurface(3, 4);
  PendingClear clear;
  clear.Start(first.get(), kGround);
  clear.Settle(first.get(), 0, 1, 0, INT64_MAX);
  clear.Settle(second.get(), 0, 1, 0, INT64_MAX);  // the window was resized meanwhile
  EXPECT_EQ(Rows(second.get()), "GGG|o\nooo|o\nooo|o\nooo|o\n");
  clear.SettleAll(second.get());
  EXPECT_EQ(Rows(second.get()), "GGG|o\nGGG|o\nGGG|o\nGGG|o\n");
  Surface third = MakePaddedSurface(2, 2);
  clear.SettleAll(third.get());  // nothing pending: a new surface is not cleared
  EXPECT_EQ(Rows(third.get()), "oo|o\noo|o\n");
}

// Sets one pixel of a row behind the clear's back, as drawing by others would.
void Mark(SDL_Surface* surface, int row) {
  static_cast<uint32_t*>(surface->pixels)[row * surface->pitch / 4] = kOld;
}

TEST(SurfaceFramesPendingClear, OnlyRowsDrawnOnSinceTheLastClearAreFilledAgain) {
  Surface surface = MakePaddedSurface(2, 4);
  PendingClear clear;
  clear.Start(surface.get(), kGround);
  clear.SettleAll(surface.get());
  clear.Settle(surface.get(), 1, 2, 0, INT64_MAX);  // a glyph on row 1
  Mark(surface.get(), 1);
  Mark(surface.get(), 3);  // stands for a row the clear must not write again
  clear.Start(surface.get(), kGround);
  EXPECT_TRUE(clear.pending());
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "GG|o\nGG|o\nGG|o\noG|o\n");
  // A clear that finds every row bare leaves nothing pending.
  clear.Start(surface.get(), kGround);
  EXPECT_FALSE(clear.pending());
}

TEST(SurfaceFramesPendingClear, AnotherColourOrForgettingFillsEveryRowAgain) {
  Surface surface = MakePaddedSurface(2, 3);
  PendingClear clear;
  clear.Start(surface.get(), kOld);
  clear.SettleAll(surface.get());
  clear.Start(surface.get(), kGround);
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "GG|o\nGG|o\nGG|o\n");
  Mark(surface.get(), 0);
  clear.Forget();  // others drew
  clear.Start(surface.get(), kGround);
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "GG|o\nGG|o\nGG|o\n");
}

TEST(SurfaceFramesPendingClear, OfARowDrawnOnOnlyTheColumnsDrawnOnAreFilledAgain) {
  Surface surface = MakePaddedSurface(5, 2);
  PendingClear clear;
  clear.Start(surface.get(), kGround);
  clear.SettleAll(surface.get());
  clear.Settle(surface.get(), 0, 2, 1, 2);  // two glyphs on both rows
  clear.Settle(surface.get(), 1, 2, 3, 99);
  for (uint32_t* pixel = static_cast<uint32_t*>(surface->pixels);
       pixel < static_cast<uint32_t*>(surface->pixels) + 12; ++pixel)
    *pixel = kOld;  // stands for the glyphs, and for columns the clear must not write again
  clear.Start(surface.get(), kGround);
  clear.Settle(surface.get(), 0, 1, 4, 5);  // row 0 first filled for drawing, row 1 at the end
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "oGooo|o\noGGGG|o\n");
  // Row 0 was then drawn on at column 4 only: that is all the next clear fills.
  clear.Start(surface.get(), kGround);
  clear.SettleAll(surface.get());
  EXPECT_EQ(Rows(surface.get()), "oGooG|o\noGGGG|o\n");
}

// The surface's frames.

// A standing card sends nothing to the screen, but the whole surface once a second of the
// display's clock, however often it presents: sixty times a second on the card, once a second on
// the splash. A whole surface sent for a change starts the second again.
TEST(SurfaceFrames, AStandingCardSendsTheWholeSurfaceOnceASecond) {
  Surface surface = MakeSurface(200, 100);
  const auto font = std::make_shared<SizedFont>(std::make_unique<BuiltinFace>());
  constexpr SDL_Color kWhiteColour{255, 255, 255, 255};
  SurfaceFrames frames;
  const uint32_t start = UINT32_MAX - 1500;  // the clock's reading wraps on the way
  test::ManualClock clock(start);
  const auto showAt = [&](uint32_t time, float y, SDL_Color ground = {0, 0, 0, 255}) {
    clock.Advance(time - (clock.Milliseconds() - start));
    frames.Open(surface.get(), ground);
    frames.Draw(DrawnLine{font, font->Place(u"Card", 10, y, {200, 100}), kWhiteColour}, surface.get());
    frames.Settle(surface.get());
    return frames.TakeRowsToShow(clock.Milliseconds());
  };

  EXPECT_TRUE(showAt(0, 10).all);  // the first frame
  const ChangedRows moved = showAt(400, 30);
  EXPECT_FALSE(moved.all);
  EXPECT_EQ(moved.top, 10);
  EXPECT_EQ(moved.bottom, 46);
  for (uint32_t time = 416; time < 1000; time += 16) EXPECT_TRUE(showAt(time, 30).empty()) << time;
  EXPECT_TRUE(showAt(1000, 30).all);
  EXPECT_TRUE(showAt(1999, 30).empty());
  EXPECT_TRUE(showAt(2000, 30).all);
  EXPECT_TRUE(showAt(3000, 30).all);  // presents once a second: each one sends it whole

  EXPECT_TRUE(showAt(3500, 30, {0, 0, 255, 255}).all);  // another clear colour
  EXPECT_TRUE(showAt(4499, 30, {0, 0, 255, 255}).empty());
  EXPECT_TRUE(showAt(4500, 30, {0, 0, 255, 255}).all);
}

}  // namespace
}  // namespace zz
