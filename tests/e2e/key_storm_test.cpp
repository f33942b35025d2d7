// Fill and key always show the same card: while the operator types, moves, resizes and switches
// layers as fast as the keys go, every read of the screen, which sees both monitors at one
// instant, shows a key that belongs to that read's fill, never one a keystroke ahead or behind.
// The card is drawn white on black, so its fill is its own matte and the two must be the same
// picture.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/png_file.h"

namespace zz::e2e {
namespace {

// Rounds of the storm, each a dozen presses (about a fifth of a second): some 300 reads.
constexpr int kRounds = 40;
// A storm seen by the reads: at least this many different cards among them.
constexpr std::size_t kCardsSeen = 20;

// One round: typing, deleting, moving both layers, a size and a face, all in white.
void StormRound(XClient& typist) {
  typist.Type("Ab");
  typist.Tap("Right");
  typist.Tap("Down");
  typist.Chord({"Control_L"}, "s");
  typist.Tap("BackSpace");
  typist.Chord({"Control_L"}, "1");
  typist.Tap("Up");
  typist.Type("z");
  typist.Chord({"Control_L"}, "f");
  typist.Tap("Left");
  typist.Chord({"Control_L"}, "1");
}

using KeyStorm = KeyAndFill;

TEST_F(KeyStorm, EveryReadShowsTheKeyOfItsOwnFill) {
  ASSERT_TRUE(StartCardInWhite()) << Seen() << program().StandardError();

  std::atomic<bool> stormOver = false;
  std::thread storm([&] {
    XClient typist(display());  // a keyboard of its own: the reads below go on meanwhile
    for (int round = 0; round < kRounds; ++round) StormRound(typist);
    stormOver = true;
  });
  const Rect both{fill().left, 0, key().right, kOutputHeight};
  int reads = 0;
  int mixed = 0;
  std::set<std::size_t> cards;
  while (!stormOver) {
    const ScreenImage read = keys().Capture(both);
    const Rect fillHere = fill().Moved(-both.left, 0);
    const Rect keyHere = key().Moved(-both.left, 0);
    ++reads;
    const ScreenImage card = read.Part(fillHere);
    cards.insert(std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(card.pixels().data()), card.pixels().size() * sizeof(Rgb))));
    if (read.Part(keyHere) == card) continue;
    if (mixed++ == 0) {
      std::filesystem::create_directories(kFailureFolder);
      WritePng(read, std::string(kFailureFolder) + "/KeyStorm.mixed.png");
    }
  }
  storm.join();

  EXPECT_EQ(mixed, 0) << mixed << " of " << reads << " reads show a key of another card than their fill; "
                      << "the first is in " << kFailureFolder << "/KeyStorm.mixed.png";
  EXPECT_GE(cards.size(), kCardsSeen) << "the reads saw too little of the storm: " << reads << " reads";
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
