// The key is the card's matte, pixel for pixel: grey, 255 times the opacity the card's own blend
// gave its ink there, whatever the background and the colours, with the layers and the help
// overlay stacked as the blend stacked them, at every size and in the built-in font. Told from
// outside as a linear keyer uses it: the card drawn over each background C must be its fill on
// black plus (1 - key) x C, within the blend's rounding, and the key must not change with C.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/private_faces.h"

namespace zz::e2e {
namespace {

// Each blend rounds to the nearest value. One ink over the background recomposes exactly; where
// two inks lie partly over a pixel the card and its recomposition may differ by 1, where the help,
// the name and the subtitle all do, by 2 (worked out over every coverage of the card's inks).
constexpr int kStackedRounding = 2;

// One read of the screen: the card's monitor and its key's, each as a picture of its own.
struct Outputs {
  ScreenImage fill;
  ScreenImage key;
};

int Channel(Rgb colour, int channel) {
  return channel == 0 ? colour.red : channel == 1 ? colour.green : colour.blue;
}

std::string Where(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The pixels of the key that are not grey, the first of them and how many; "" when there are none.
std::string NotGrey(const ScreenImage& key) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < key.height(); ++y) {
    for (int x = 0; x < key.width(); ++x) {
      const Rgb p = key.At(x, y);
      if (p.red == p.green && p.green == p.blue) continue;
      if (count++ == 0) first << " pixels, the first at " << Where(x, y) << ": " << p;
    }
  }
  return count == 0 ? "" : std::to_string(count) + first.str();
}

// The pixels where two pictures of the same output differ, the first and how many; "" when none.
std::string Differences(const ScreenImage& expected, const ScreenImage& seen) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < expected.height(); ++y) {
    for (int x = 0; x < expected.width(); ++x) {
      if (expected.At(x, y) == seen.At(x, y)) continue;
      if (count++ == 0)
        first << " pixels, the first at " << Where(x, y) << ": " << seen.At(x, y) << " for "
              << expected.At(x, y);
    }
  }
  return count == 0 ? "" : std::to_string(count) + first.str();
}

// The pixels where the card over `background` is not its fill on black plus (1 - key) x the
// background, the first and how many; "" when there are none. The backgrounds' channels are 0 or
// 255, so the recomposition itself is exact.
std::string RecompositionFaults(const Outputs& onBlack, const ScreenImage& over, Rgb background) {
  int count = 0;
  std::ostringstream first;
  for (int y = 0; y < over.height(); ++y) {
    for (int x = 0; x < over.width(); ++x) {
      const int opacity = onBlack.key.At(x, y).red;
      for (int channel = 0; channel < 3; ++channel) {
        const int recomposed =
            Channel(onBlack.fill.At(x, y), channel) + (255 - opacity) * Channel(background, channel) / 255;
        if (std::abs(Channel(over.At(x, y), channel) - recomposed) <= kStackedRounding) continue;
        if (count++ == 0)
          first << " pixels, the first at " << Where(x, y) << ": " << over.At(x, y)
                << " where the fill on black " << onBlack.fill.At(x, y) << " and the key " << opacity
                << " give " << recomposed << " in channel " << channel;
        break;
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + first.str();
}

// A key pressed to bring the card into a state.
struct Press {
  const char* key;
  bool control = false;
  int times = 1;
  // Awaited on the screen before the next press; an arrow pressed twice within one frame moves
  // the layer once.
  bool changesThePicture = true;
};

struct CardState {
  const char* name;
  std::vector<Press> presses;
};

std::ostream& operator<<(std::ostream& out, const CardState& state) {
  return out << state.name;
}

class KeyMatte : public KeyAndFill {
 protected:
  // The initial card, its name white and its subtitle light blue on black.
  void StartCard() {
    ASSERT_TRUE(WaitForSplashAndBlackKey()) << "no splash, or the key not black: " << Seen();
    keys().Tap("space");
    const Rect name{fill().left, kLayer0Top, fill().right, kLayer1Top};
    const Rect subtitle{fill().left, kLayer1Top, fill().right, kCardBottom};
    ASSERT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
      return s.Count(kWhite, name) > 0 && s.Count(kLightBlue, subtitle) > 0;
    })) << Seen();
  }

  void Apply(const Press& press) {
    for (int time = 0; time < press.times; ++time) {
      const ScreenImage before = keys().Capture(fill());
      if (press.control) {
        keys().Chord({"Control_L"}, press.key);
      } else {
        keys().Tap(press.key);
      }
      if (!press.changesThePicture) continue;
      ASSERT_TRUE(WaitUntil([&] { return !(keys().Capture(fill()) == before); }))
          << (press.control ? "CTRL+" : "") << press.key << " changed nothing on the card";
    }
  }

  // The card as it stands, over each background in turn (CTRL+B: white, green, blue, and black
  // again): the key is grey, the same over every background, and the ink's opacity there.
  void ExpectTheKeyIsTheInkOpacity() {
    std::vector<std::pair<Rgb, Outputs>> seen;
    for (const Rgb background : {kWhite, kGreen, kBlue, kBlack}) {
      keys().Chord({"Control_L"}, "b");
      const auto shown = session().WaitForScreen(
          [&](const ScreenImage& s) { return s.At(fill().left, fill().top) == background; });
      ASSERT_TRUE(shown) << "no background " << background << " on the fill: " << Seen();
      seen.push_back({background, {shown->Part(fill()), shown->Part(key())}});
    }
    const Outputs& onBlack = seen.back().second;
    EXPECT_GT(onBlack.key.CountOther(kBlack, onBlack.key.Whole()), 0) << "the key shows no ink";
    EXPECT_EQ(NotGrey(onBlack.key), "") << "the key is not grey";
    for (const auto& [background, outputs] : seen) {
      SCOPED_TRACE(testing::Message() << "over " << background);
      EXPECT_EQ(Differences(onBlack.key, outputs.key), "") << "the key changed with the background";
      if (background == kBlack) continue;
      EXPECT_EQ(RecompositionFaults(onBlack, outputs.fill, background), "")
          << "the card is not its fill on black recomposed with the key";
    }
  }
};

class KeyMatteOfACard : public KeyMatte, public testing::WithParamInterface<CardState> {};

TEST_P(KeyMatteOfACard, IsTheInkOpacityOverEveryBackground) {
  StartCard();
  if (HasFatalFailure()) return;
  for (const Press& press : GetParam().presses) {
    Apply(press);
    if (HasFatalFailure()) return;
  }
  ExpectTheKeyIsTheInkOpacity();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(
    Cards, KeyMatteOfACard,
    testing::Values(CardState{"initial", {}},
                    // Black ink, which a luma keyer on black loses: the key still holds the name.
                    CardState{"name_in_black", {{"c", true}}},
                    CardState{"subtitle_over_the_name", {{"1", true, 1, false}, {"Up", false, 20}}},
                    // The name over the last help lines, the subtitle over both.
                    CardState{"help_under_both_layers",
                              {{"h", true}, {"Up", false, 37}, {"1", true, 1, false}, {"Up", false, 54}}}),
    [](const testing::TestParamInfo<CardState>& info) { return std::string(info.param.name); });

TEST_F(KeyMatte, IsTheInkOpacityAtEverySizeOfTheName) {
  StartCard();
  if (HasFatalFailure()) return;
  // 64 pixels at first; seven steps go through 82, 12, 18, 24, 36 and 48 back to 64.
  for (int size = 0; size < 7; ++size) {
    SCOPED_TRACE(testing::Message() << "after " << size + 1 << " CTRL+S");
    Apply({"s", true});
    ExpectTheKeyIsTheInkOpacity();
    if (HasFatalFailure()) return;
  }
  EndWithEscape();
}

// Arial alone: the name's face, Arial Black, is missing and the name drawn in the built-in font,
// whose glyphs are opaque or not there at all.
class KeyMatteInTheBuiltinFont : public KeyMatte {
 protected:
  Environment ProgramEnvironment() const override {
    Environment environment = KeyMatte::ProgramEnvironment();
    Environment faces = faces_.environment();
    environment.merge(faces);
    return environment;
  }

  PrivateFaces faces_{"LiberationSans-Regular.ttf"};
};

TEST_F(KeyMatteInTheBuiltinFont, IsOpaqueOrClearOverTheNameAndTheInkOpacityEverywhere) {
  StartCard();
  if (HasFatalFailure()) return;
  const ScreenImage key = session().Capture().Part(this->key());
  const Rect name{0, kLayer0Top, key.width(), kLayer1Top};
  EXPECT_GT(key.Count(kWhite, name), 0) << "no name in the key";
  EXPECT_EQ(key.Count(kWhite, name) + key.Count(kBlack, name), name.width() * name.height())
      << "the built-in font's glyphs have edges in the key";
  ExpectTheKeyIsTheInkOpacity();
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
