#include "screen/picture_drawer.h"

#include <gtest/gtest.h>

#include <future>
#include <random>
#include <thread>
#include <vector>

#include "control/scaled_picture.h"
#include "display/offscreen_card.h"
#include "screen/frame.h"
#include "support/manual_clock.h"
#include "support/png_reading.h"
#include "support/test_fonts.h"

namespace zz {
namespace {

using Outcome = DrawnPicture::Outcome;

constexpr int32_t kWidth = 480;
constexpr int32_t kHeight = 270;

// A state the card could be in, at random: every table entry, positions past every edge, the help,
// either layer, texts of any length; one face missing, so that some layers are in the built-in font.
TitleState RandomState(std::mt19937& random) {
  TitleState state;
  SetUpTitleState(state, {test::kSans, test::kSansBold, test::kMono, "", test::kSans, test::kSansBold});
  const auto roll = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
    std::u16string text;
    for (int32_t i = roll(0, 24); i > 0; --i) text.push_back(static_cast<char16_t>(roll(32, 126)));
    state.layerText[layer] = text;
    state.layerX[layer] = roll(-400, kWidth + 50);
    state.layerY[layer] = roll(-100, kHeight + 50);
    state.layerColourIndex[layer] = roll(0, 5);
    state.layerSizeIndex[layer] = roll(0, 6);
    state.layerFaceIndex[layer] = roll(0, 5);
  }
  state.currentLayer = roll(0, 1);
  state.backgroundIndex = roll(0, 3);
  state.helpShown = roll(0, 1);
  return state;
}

// The card drawn as the main loop draws it, on a card of the test's own.
PixelPicture Reference(const TitleState& state) {
  test::ManualClock clock;
  const auto card = OffscreenCard::Open(kWidth, kHeight, clock);
  card->SetAlphaBlending();
  ComposeFrame(state, *card, LoadHelpFont(state, *card));
  return {kWidth, kHeight, card->ReadPixels()};
}

PixelPicture Drawn(PictureDrawer& drawer, const PictureOrder& order) {
  const DrawnPicture drawn = drawer.Draw(order);
  EXPECT_EQ(drawn.outcome, Outcome::drawn);
  auto decoded = test::DecodePng(drawn.png);
  EXPECT_TRUE(decoded);
  return decoded ? *decoded : PixelPicture{};
}

TEST(PictureDrawer, DrawsTheCardOnAirAndTheCardAfterAChangeAsTheMainLoopWould) {
  std::mt19937 random(20240533);
  CardOnAir onAir;
  onAir.SetOutputSize(kWidth, kHeight);
  PictureDrawer drawer(onAir);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const TitleState state = RandomState(random);
    onAir.Publish(round + 1, state);
    const PixelPicture onAirPicture = Reference(state);
    EXPECT_EQ(Drawn(drawer, {}).pixels, onAirPicture.pixels);

    // The change as PATCH /api/card would apply it: another random state, part of it sent.
    const TitleState other = RandomState(random);
    CardChange change;
    change.background = other.backgroundIndex;
    change.help = other.helpShown == 1;
    change.layers[0].text = other.layerText[0];
    change.layers[1].x = other.layerX[1];
    change.layers[1].y = other.layerY[1];
    change.layers[1].size = other.layerSizeIndex[1];
    change.layers[1].face = other.layerFaceIndex[1];
    change.layers[round % 2].colour = other.layerColourIndex[round % 2];
    const PixelPicture changed = Reference(AppliedChange(state, change));
    EXPECT_EQ(Drawn(drawer, {change, std::nullopt}).pixels, changed.pixels);
    EXPECT_EQ(Drawn(drawer, {change, 100}).pixels, ScaledToWidth(changed, 100).pixels);
  }
}

TEST(PictureDrawer, FollowsTheOutputsSizeAndRefusesWhatItCannotDraw) {
  CardOnAir onAir;
  PictureDrawer drawer(onAir);
  EXPECT_EQ(drawer.Draw({}).outcome, Outcome::notOnAir) << "no card presented yet";
  onAir.SetOutputSize(kWidth, kHeight);
  EXPECT_EQ(drawer.Draw({}).outcome, Outcome::notOnAir);

  std::mt19937 random(7);
  onAir.Publish(1, RandomState(random));
  EXPECT_EQ(Drawn(drawer, {std::nullopt, kWidth}).width, kWidth);
  const DrawnPicture tooWide = drawer.Draw({std::nullopt, kWidth + 1});
  EXPECT_EQ(tooWide.outcome, Outcome::widthTooLarge);
  EXPECT_EQ(tooWide.outputWidth, kWidth);

  // The mode changed: the next picture is at the new size.
  onAir.SetOutputSize(320, 240);
  const PixelPicture smaller = Drawn(drawer, {});
  EXPECT_EQ(smaller.width, 320);
  EXPECT_EQ(smaller.height, 240);
}

// The one being drawn counts among those waiting: with room for one, a second asked meanwhile is
// answered busy at once, and the first is drawn.
TEST(PictureDrawer, AnswersBusyRatherThanQueueMore) {
  CardOnAir onAir;
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  bool first = true;
  PictureDrawer drawer(onAir, 1, [&](const PictureOrder&) {
    if (std::exchange(first, false)) {
      started.set_value();
      released.wait();
    }
    return DrawnPicture{Outcome::drawn, "png", 0};
  });
  auto drawing = std::async(std::launch::async, [&] { return drawer.Draw({}); });
  started.get_future().wait();
  EXPECT_EQ(drawer.Draw({}).outcome, Outcome::busy);
  release.set_value();
  EXPECT_EQ(drawing.get().outcome, Outcome::drawn);
  EXPECT_EQ(drawer.Draw({}).outcome, Outcome::drawn) << "room again";
}

}  // namespace
}  // namespace zz
