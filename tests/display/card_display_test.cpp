#include "display/card_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "display/composition/sdl_display.h"
#include "display/composition/started_platform.h"
#include "display/fonts/freetype_face.h"
#include "display/fonts/refused_files.h"
#include "display/offscreen_card.h"
#include "display/platform.h"
#include "support/manual_clock.h"
#include "support/reference_text.h"
#include "support/scratch_dir.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

using test::kSans;
constexpr const char* kMissingFace = "/nonexistent/arial.ttf";
constexpr char16_t kNoGlyph = u'\uE000';  // private use: no glyph in the face

struct Colour {
  int32_t red, green, blue;
  uint32_t Pixel() const {
    return static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
  }
};

// The text and background colours the title card uses.
constexpr Colour kTextColours[] = {{255, 255, 255}, {0, 0, 0},       {255, 0, 0},
                                   {128, 255, 128}, {128, 128, 255}, {255, 255, 0}};
constexpr Colour kBackgrounds[] = {{0, 0, 0}, {255, 255, 255}, {0, 255, 0}, {0, 0, 255}};

using Coverage = test::ReferenceCoverage;

int32_t Channel(uint32_t pixel, int shift) {
  return static_cast<int32_t>(pixel >> shift & 0xFF);
}

// Every pixel is the background where the coverage is 0, exactly the text colour where it is
// 255, and within 3 of the exactly rounded blend elsewhere.
template <typename Drawn>  // a display whose pixels can be read
void ExpectBlendedOn(Drawn& display, const Coverage& coverage, Colour text, Colour background) {
  const int32_t width = display.width();
  const int32_t height = display.height();
  const std::vector<uint32_t> pixels = display.ReadPixels();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
  int32_t wrong = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
      const int32_t a = coverage.At(x, y);
      if (a == 0 || a == 255) {
        const uint32_t expected = a == 0 ? background.Pixel() : text.Pixel();
        if (pixel != expected && wrong++ < 5) ADD_FAILURE() << "at " << x << "," << y << " coverage " << a;
        continue;
      }
      const int32_t texts[] = {text.blue, text.green, text.red};
      const int32_t grounds[] = {background.blue, background.green, background.red};
      for (int channel = 0; channel < 3; ++channel) {
        const double exact = (texts[channel] * a + grounds[channel] * (255 - a)) / 255.0;
        if (std::abs(Channel(pixel, channel * 8) - exact) > 3.5 && wrong++ < 5) {
          ADD_FAILURE() << "at " << x << "," << y << " coverage " << a << " channel " << channel;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

class CardDisplayOffscreen : public testing::Test {
 protected:
  static constexpr int32_t kWidth = 320;
  static constexpr int32_t kHeight = 200;

  void SetUp() override {
    display = OffscreenCard::Open(kWidth, kHeight, clock);
    ASSERT_NE(display, nullptr);
    display->SetAlphaBlending();
  }

  void ExpectBlended(const Coverage& coverage, Colour text, Colour background) {
    ExpectBlendedOn(*display, coverage, text, background);
  }

  void DrawLine(const std::shared_ptr<SizedFont>& font, Colour text, Colour background,
                std::u16string_view line, int32_t x, int32_t y) {
    display->SetClearColour(background.red, background.green, background.blue);
    display->StartFrame();
    display->SelectFont(font);
    display->SetDrawColour(text.red, text.green, text.blue);
    display->DrawString(line, static_cast<float>(x), static_cast<float>(y));
  }

  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
};

TEST_F(CardDisplayOffscreen, StartFrameClearsToTheClampedColour) {
  display->SetClearColour(300, -5, 128);
  display->StartFrame();
  const std::vector<uint32_t> pixels = display->ReadPixels();
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF0080u), kWidth * kHeight);
}

struct Placement {
  int32_t x, y;
};

TEST_F(CardDisplayOffscreen, GlyphsLandWhereThePlacementRulePutsThemAndClipAtTheEdges) {
  const auto font = display->LoadFont(kSans, 40);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(FreeTypeFace::Open(kSans, 40)->GlyphIndex(kNoGlyph), 0u);
  const std::u16string line = u"Tg" + std::u16string(1, kNoGlyph) + u"j|";
  for (const Placement at : {Placement{37, 23}, Placement{-9, -17}, Placement{kWidth - 40, kHeight - 30}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
    DrawLine(font, {255, 255, 255}, {0, 0, 0}, line, at.x, at.y);
    Coverage coverage(kWidth, kHeight);
    coverage.AddLine(kSans, 40, line, at.x, at.y);
    ASSERT_GT(coverage.Count(255), 20);
    ExpectBlended(coverage, {255, 255, 255}, {0, 0, 0});
  }
}

TEST_F(CardDisplayOffscreen, EveryTextColourIsExactOnEveryBackground) {
  const auto font = display->LoadFont(kSans, 36);
  ASSERT_NE(font, nullptr);
  Coverage coverage(kWidth, kHeight);
  coverage.AddLine(kSans, 36, u"Mog", 10, 10);
  for (const Colour& background : kBackgrounds) {
    for (const Colour& text : kTextColours) {
      SCOPED_TRACE(testing::Message() << std::hex << text.Pixel() << " on " << background.Pixel());
      DrawLine(font, text, background, u"Mog", 10, 10);
      ExpectBlended(coverage, text, background);
    }
  }
}

TEST_F(CardDisplayOffscreen, MissingFaceGivesTheBuiltInFontSixteenPixelsHigh) {
  const auto none = display->LoadFont(kMissingFace, 64);
  EXPECT_EQ(none, nullptr);
  // Characters outside 32..127 are skipped without moving the pen.
  const std::u16string line =
      u"A\x1F"
      u"g~\u00E4\x7F#";
  DrawLine(none, {255, 255, 0}, {0, 0, 255}, line, 5, 7);
  Coverage coverage(kWidth, kHeight);
  coverage.AddBuiltinLine(line, 5, 7);
  ExpectBlended(coverage, {255, 255, 0}, {0, 0, 255});
}

// The surface is kept from frame to frame and only rows drawn on are cleared again: whatever
// came before, each frame must be what a fresh display draws.
TEST_F(CardDisplayOffscreen, EachFrameIsWhatAFreshDisplayDraws) {
  struct Frame {
    Colour background;
    const char* face;  // null: the built-in font
    int32_t size;
    std::u16string_view text;
    int32_t x, y;
  };
  // Frames that repeat the one before are among them: the surface holds them already.
  const Frame frames[] = {
      {{0, 0, 0}, kSans, 40, u"Tgj", 10, 20},
      {{0, 0, 0}, kSans, 40, u"Tgj", 10, 20},
      {{0, 0, 0}, kSans, 40, u"Tgj", 10, 120},
      {{0, 0, 0}, kSans, 24, u"", 0, 0},
      {{0, 0, 0}, kSans, 24, u"", 0, 0},
      {{0, 0, 0}, nullptr, 0, u"Tgj", 10, 60},
      {{0, 0, 0}, nullptr, 0, u"Tgj", 10, 60},
      // A face that cannot be loaded: its lines are drawn in the built-in font, standing still,
      // changed, moved, clipped and on another background like any other.
      {{0, 0, 0}, kMissingFace, 64, u"Tgj", 10, 60},
      {{0, 0, 0}, kMissingFace, 64, u"Tgj!", 10, 60},
      {{0, 0, 0}, kMissingFace, 64, u"Tg", 10, 62},
      {{0, 255, 0}, kMissingFace, 64, u"Tg", 10, 62},
      {{0, 255, 0}, kMissingFace, 64, u"Tg", 10, 62},
      {{0, 255, 0}, kMissingFace, 64, u"Tg~", 300, 190},
      {{0, 255, 0}, kSans, 40, u"Tg", 10, 62},
      {{0, 0, 0}, kSans, 40, u"Tgj", 10, 58},
      {{0, 0, 255}, kSans, 40, u"Tgj", 10, 58},
      {{0, 0, 255}, kSans, 40, u"Tgj", 10, 58},
      {{0, 0, 255}, kSans, 40, u"Tgj", -20, -25},
      {{0, 0, 255}, kSans, 12, u"x", 300, 190},
      {{0, 0, 255}, kSans, 12, u"x", 300, 190},
      // A line's text longer, shorter, changed where it shows and where it runs past the edge.
      {{0, 0, 0}, kSans, 40, u"Tgj", 10, 20},
      {{0, 0, 0}, kSans, 40, u"Tgjx", 10, 20},
      {{0, 0, 0}, kSans, 40, u"Tg", 10, 20},
      {{0, 0, 0}, kSans, 40, u"MMMMMMMMMMMMMMM", 10, 20},
      {{0, 0, 0}, kSans, 40, u"MMMiMMMMMMMMMMM", 10, 20},
      {{0, 0, 0}, kSans, 40, u"MMMiMMMMMMMMMMi", 10, 20},
      {{0, 0, 0}, kSans, 40, u"MMMiMMMMMMMMM", 10, 20},
  };
  for (const Frame& frame : frames) {
    SCOPED_TRACE(testing::Message() << "text at " << frame.x << "," << frame.y);
    const auto draw = [&](OffscreenCard& on) {
      on.SetClearColour(frame.background.red, frame.background.green, frame.background.blue);
      on.StartFrame();
      on.SetClearColour(1, 2, 3);  // the next clear's colour: this frame keeps its own
      on.SelectFont(frame.face != nullptr ? on.LoadFont(frame.face, frame.size) : nullptr);
      on.SetDrawColour(255, 255, 0);
      on.DrawString(frame.text, static_cast<float>(frame.x), static_cast<float>(frame.y));
      std::vector<uint32_t> pixels = on.ReadPixels();
      on.Present();
      return pixels;
    };
    test::ManualClock freshClock;
    const auto fresh = OffscreenCard::Open(kWidth, kHeight, freshClock);
    fresh->SetAlphaBlending();
    const std::vector<uint32_t> drawn = draw(*display);
    EXPECT_EQ(drawn, draw(*fresh));
    EXPECT_EQ(drawn.back(), frame.background.Pixel());
  }
}

// A line is drawn when its frame is shown: the fonts it was laid out in must live until then, even
// when nothing else holds them any more.
TEST_F(CardDisplayOffscreen, AFontLetGoOfBeforeTheFrameIsShownStillDrawsItsLine) {
  DrawLine(display->LoadFont(kSans, 36), {255, 255, 255}, {0, 0, 0}, u"Mog", 10, 10);
  for (int32_t size = 100; size < 120; ++size) display->LoadFont(kSans, size);  // pushed out
  display->SelectFont(display->LoadFont(kSans, 12));
  Coverage coverage(kWidth, kHeight);
  coverage.AddLine(kSans, 36, u"Mog", 10, 10);
  ExpectBlended(coverage, {255, 255, 255}, {0, 0, 0});
}

// Lines drawn after a frame is shown, without a clear, land on top of it; the next clear then
// starts from what is really there.
TEST_F(CardDisplayOffscreen, LinesDrawnWithoutAClearLandOnTheFrameShown) {
  const auto font = display->LoadFont(kSans, 36);
  DrawLine(font, {255, 255, 255}, {0, 0, 0}, u"Mo", 10, 10);
  display->Present();
  display->DrawString(u"g", 100, 10);
  display->Present();
  Coverage both(kWidth, kHeight);
  both.AddLine(kSans, 36, u"Mo", 10, 10);
  both.AddLine(kSans, 36, u"g", 100, 10);
  ExpectBlended(both, {255, 255, 255}, {0, 0, 0});

  DrawLine(font, {255, 255, 255}, {0, 0, 0}, u"Mo", 10, 10);
  Coverage first(kWidth, kHeight);
  first.AddLine(kSans, 36, u"Mo", 10, 10);
  ExpectBlended(first, {255, 255, 255}, {0, 0, 0});
}

TEST_F(CardDisplayOffscreen, FontsAreKeptByPathAndSizeAndAFailedFileIsLookedAtOnceASecond) {
  const auto font = display->LoadFont(kSans, 24);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(display->LoadFont(kSans, 24), font);
  EXPECT_NE(display->LoadFont(kSans, 25), font);

  const test::ScratchDir scratch;
  const std::string path = scratch.Write("font.ttf", "not a font");
  EXPECT_EQ(display->LoadFont(path, 24), nullptr);
  std::filesystem::copy_file(kSans, path, std::filesystem::copy_options::overwrite_existing);
  // A file that failed is looked at again a second later, not at every frame, and its failure
  // holds for every size meanwhile.
  clock.Advance(RefusedFiles::kLookMilliseconds - 1);
  EXPECT_EQ(display->LoadFont(path, 24), nullptr);
  EXPECT_EQ(display->LoadFont(path, 25), nullptr);
  clock.Advance(1);
  const auto loaded = display->LoadFont(path, 24);
  std::filesystem::remove(path);
  EXPECT_NE(loaded, nullptr);
  EXPECT_EQ(display->LoadFont(path, 24), loaded);  // kept: the file is not opened again

  // Bounded: once enough other fonts have been loaded, the first one is made afresh.
  for (int32_t size = 100; size < 180; ++size) display->LoadFont(kSans, size);
  EXPECT_NE(display->LoadFont(kSans, 24), font);
}

TEST_F(CardDisplayOffscreen, FontsMayOutliveTheDisplay) {
  auto font = display->LoadFont(kSans, 20);
  display->SelectFont(font);
  display->DrawString(u"kept", 0, 0);
  display.reset();
  font.reset();  // must not touch the textures the renderer freed
}

// The key of a card drawn into memory beside it: the matte of every frame from StartMatte on.
class CardDisplayOffscreenKey : public testing::Test {
 protected:
  static constexpr int32_t kWidth = 320;
  static constexpr int32_t kHeight = 200;

  void SetUp() override {
    display = OffscreenCard::Open(kWidth, kHeight, clock, /*withKey=*/true);
    ASSERT_NE(display, nullptr);
    display->SetAlphaBlending();
    font = display->LoadFont(kSans, 36);
    ASSERT_NE(font, nullptr);
  }

  // A card's frame: two lines that overlap, and a help line in the built-in font across both.
  void DrawCard(CardDisplay& on, Colour background, Colour first, Colour second,
                Colour help = {127, 127, 127}) {
    on.SetClearColour(background.red, background.green, background.blue);
    on.StartFrame();
    on.SelectFont(nullptr);
    on.SetDrawColour(help.red, help.green, help.blue);
    on.DrawString(u"Help: [CTRL]+H", 20, 40);
    on.SelectFont(font);
    on.SetDrawColour(first.red, first.green, first.blue);
    on.DrawString(u"Vorname Name", 10, 20);
    on.SetDrawColour(second.red, second.green, second.blue);
    on.DrawString(u"Untertitel", 30, 36);
    on.Present();
  }

  test::ManualClock clock;
  std::unique_ptr<OffscreenCard> display;
  std::shared_ptr<SizedFont> font;
};

TEST_F(CardDisplayOffscreenKey, IsBlackUntilTheMatteStarts) {
  DrawCard(*display, {0, 0, 255}, {255, 255, 0}, {255, 0, 0});
  const std::vector<uint32_t> key = display->ReadKeyPixels();
  ASSERT_EQ(key.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_EQ(std::count(key.begin(), key.end(), 0u), kWidth * kHeight);
}

// Whatever the colours, the key is the frame drawn in white over black: at each pixel 255 times
// the opacity the card's blend gave its ink there, the overlaps stacked as the blend stacked them.
TEST_F(CardDisplayOffscreenKey, IsTheCardsInkOpacityWhateverItsColours) {
  display->StartMatte();
  test::ManualClock plainClock;
  const auto plain = OffscreenCard::Open(kWidth, kHeight, plainClock);
  ASSERT_NE(plain, nullptr);
  plain->SetAlphaBlending();
  DrawCard(*plain, {0, 0, 0}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255});
  const std::vector<uint32_t> matte = plain->ReadPixels();
  ASSERT_GT(kWidth * kHeight - std::count(matte.begin(), matte.end(), 0u), 1000);
  for (const Colour background : kBackgrounds) {
    for (const Colour text : {kTextColours[0], kTextColours[1], kTextColours[4]}) {
      SCOPED_TRACE(testing::Message() << "background " << background.Pixel() << ", text " << text.Pixel());
      DrawCard(*display, background, text, {255, 255, 0});
      EXPECT_EQ(display->ReadKeyPixels(), matte);
    }
  }
}

// On black the fill is the ink premultiplied by its opacity, so over any colour C the card is
// fill + (1 - key) x C, within the blend's rounding: what a premultiplied keyer makes of them.
TEST_F(CardDisplayOffscreenKey, RecomposesTheCardOverAnyBackground) {
  display->StartMatte();
  DrawCard(*display, {0, 0, 0}, {128, 255, 128}, {255, 255, 0});
  const std::vector<uint32_t> fill = display->ReadPixels();
  const std::vector<uint32_t> key = display->ReadKeyPixels();
  for (const Colour background : kBackgrounds) {
    SCOPED_TRACE(testing::Message() << "background " << background.Pixel());
    DrawCard(*display, background, {128, 255, 128}, {255, 255, 0});
    const std::vector<uint32_t> over = display->ReadPixels();
    int32_t wrong = 0;
    for (std::size_t i = 0; i < over.size(); ++i) {
      const int32_t opacity = Channel(key[i], 0);
      const int32_t grounds[] = {background.blue, background.green, background.red};
      for (int channel = 0; channel < 3; ++channel) {
        const double recomposed = Channel(fill[i], channel * 8) + (255 - opacity) * grounds[channel] / 255.0;
        if (std::abs(Channel(over[i], channel * 8) - recomposed) > 2.5 && wrong++ < 5)
          ADD_FAILURE() << "pixel " << i << " channel " << channel;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

void PushKeyDown(SDL_Scancode scancode, SDL_Keycode symbol) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = symbol;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The card's display on SDL's dummy video driver, never a real window from a unit test: its desktop
// is one monitor of 1024x768.
class CardDisplayFullScreen : public testing::Test {
 protected:
  void SetUp() override {
    // The timing test's second passes in a few hundred presents, none of which can look like a
    // present that waited 15 to 17 ms for a blank, however many readings a present takes.
    clock.MoveOnEveryReading(7);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto started = Platform::Start(clock);
    ASSERT_TRUE(started) << started.failure().code;
    platform = *started;
  }

  KeyboardLayer keyboard;
  test::ManualClock clock;
  std::shared_ptr<Platform> platform;
};

TEST_F(CardDisplayFullScreen, OpensAtTheDesktopSizeAndRecordsOnlyKeysThatComeAfter) {
  PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE);  // pending while the display opens: discarded
  auto opened = platform->OpenDisplay({}, keyboard);
  ASSERT_TRUE(opened) << opened.failure().code;
  std::unique_ptr<CardDisplay> display = std::move(*opened);
  EXPECT_EQ(display->width(), 1024);
  EXPECT_EQ(display->height(), 768);
  EXPECT_EQ(keyboard.KeyHit(kVkSpace), 0);
  PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE);
  EXPECT_EQ(keyboard.KeyHit(kVkSpace), 1);

  display.reset();  // the recorder and the event source leave with the display
  PushKeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE);
  EXPECT_EQ(keyboard.KeyHit(kVkSpace), 0);
}

// The display keeps the platform: SDL's video stops only once both are let go of, in either order.
TEST_F(CardDisplayFullScreen, KeepsThePlatformItOpenedOnUntilItGoes) {
  auto opened = platform->OpenDisplay({}, keyboard);
  ASSERT_TRUE(opened);
  platform.reset();
  EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  (*opened)->StartFrame();
  (*opened)->Present();
  opened = OrFailure<std::unique_ptr<CardDisplay>>(nullptr);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// ZIZEZED_DISPLAY names a monitor the desktop does not have: no window, no failure line.
TEST_F(CardDisplayFullScreen, AMonitorTheDesktopDoesNotHaveOpensNoWindow) {
  SDL_setenv("ZIZEZED_DISPLAY", "1", 1);
  testing::internal::CaptureStderr();
  const auto refused = platform->OpenDisplay({}, keyboard);
  const std::string said = testing::internal::GetCapturedStderr();
  SDL_setenv("ZIZEZED_DISPLAY", "", 1);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.failure(), kNoSuchDisplay);
  EXPECT_EQ(
      said,
      "zizezed: ZIZEZED_DISPLAY=\"1\" names no monitor of this desktop, which has 1 (numbered from 0)\n");
}

// A key the card cannot have opens no window either: one line, and no failure line.
TEST_F(CardDisplayFullScreen, AKeyOnNoMonitorOrOnTheCardsOwnOpensNoWindow) {
  const struct {
    const char* named;
    const char* said;
  } cases[] = {
      {"1",
       "zizezed: ZIZEZED_KEY_DISPLAY=\"1\" names no monitor of this desktop, which has 1 (numbered from "
       "0)\n"},
      {"0",
       "zizezed: ZIZEZED_KEY_DISPLAY=\"0\" names the card's own monitor: the key needs a monitor of its "
       "own\n"},
  };
  for (const auto& c : cases) {
    SDL_setenv("ZIZEZED_KEY_DISPLAY", c.named, 1);
    testing::internal::CaptureStderr();
    const auto refused = platform->OpenDisplay({}, keyboard);
    const std::string said = testing::internal::GetCapturedStderr();
    SDL_setenv("ZIZEZED_KEY_DISPLAY", "", 1);
    ASSERT_FALSE(refused) << c.named;
    EXPECT_EQ(refused.failure(), kNoKeyMonitor);
    EXPECT_FALSE(refused.failure().failureLine);
    EXPECT_EQ(said, c.said);
  }
}

// The same display opened by the platform's own start, looked at from inside: its pacing and its
// pixels.
class CardDisplayDrawnOnScreen : public testing::Test {
 protected:
  void SetUp() override {
    clock.MoveOnEveryReading(7);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto started = StartedPlatform::Start(clock, VideoUse::card);
    ASSERT_TRUE(started) << started.failure().code;
    const DisplayRequest asked;
    auto opened = (*started)->OpenDisplay(asked.bitsPerPixel, asked.refreshRate, keyboard);
    ASSERT_TRUE(opened) << opened.failure().code;
    display = std::move(*opened);
  }

  KeyboardLayer keyboard;
  test::ManualClock clock;
  std::unique_ptr<SdlDisplay> display;
};

TEST_F(CardDisplayDrawnOnScreen, IsPacedByTheTimerAsTheSoftwareRendererHasNoBlank) {
  EXPECT_EQ(display->presentingRule().mode(), PacingMode::timer);
}

// The renderer's lost-device events come from SDL's queue, taken by the keyboard's queries.
TEST_F(CardDisplayDrawnOnScreen, RenderResetMakesTheGlyphImagesAgain) {
  SdlDisplay& display = *this->display;
  display.SetAlphaBlending();
  const auto font = display.LoadFont(kSans, 30);
  ASSERT_NE(font, nullptr);
  const auto drawBoth = [&] {
    display.SetClearColour(0, 0, 0);
    display.StartFrame();
    display.SetDrawColour(128, 255, 128);
    display.SelectFont(font);
    display.DrawString(u"Reset", 10, 10);
    display.SelectFont(nullptr);
    display.DrawString(u"Reset", 10, 100);
    return display.ReadPixels();
  };
  const std::vector<uint32_t> before = drawBoth();
  for (const uint32_t type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
    SDL_Event reset{};
    reset.type = type;
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    keyboard.KeyHit(kVkEscape);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type), 0) << "the query left the reset pending";
    EXPECT_EQ(drawBoth(), before);
  }
  Coverage coverage(display.width(), display.height());
  coverage.AddLine(kSans, 30, u"Reset", 10, 10);
  coverage.AddBuiltinLine(u"Reset", 10, 100);
  ExpectBlendedOn(display, coverage, {128, 255, 128}, {0, 0, 0});
}

}  // namespace
}  // namespace zz
