// One card a monitor, the key's included: a card whose key or fill would go on a monitor that a
// card or a card's key holds opens no window and ends with one line and status 1, while the card on
// air stays exactly as it was and keeps the keys. A key number that names no monitor, or the card's
// own, is refused the same way before anything shows.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/harness/key_and_fill.h"
#include "e2e/harness/two_monitors.h"

namespace zz::e2e {
namespace {

// What a start leaves behind: nothing on standard output, one line on standard error, status 1.
void ExpectRefused(ProgramRun& run, const std::string& line) {
  ASSERT_FALSE(run.Running()) << "still running";
  EXPECT_EQ(run.exitStatus(), 1) << "ended by signal " << run.endingSignal();
  EXPECT_EQ(run.StandardOutput(), "");
  EXPECT_EQ(run.StandardError(), line + "\n");
}

Environment CardOn(int monitor) {
  return {{"ZIZEZED_DISPLAY", std::to_string(monitor)}};
}

Environment CardOnWithKeyOn(int monitor, int key) {
  return {{"ZIZEZED_DISPLAY", std::to_string(monitor)}, {"ZIZEZED_KEY_DISPLAY", std::to_string(key)}};
}

std::string Claimed(int monitor) {
  return "zizezed: a card is already on monitor " + std::to_string(monitor) + " (" + OutputName(monitor) +
         "); this one ends without opening its window";
}

struct SecondCard {
  const char* name;
  Environment first;  // the card on air
  Environment second;
  int held;  // the monitor the second finds held
};

std::ostream& operator<<(std::ostream& out, const SecondCard& card) {
  return out << card.name;
}

class KeyClaim : public KeyAndFill, public testing::WithParamInterface<SecondCard> {
 protected:
  Environment ProgramEnvironment() const override { return GetParam().first; }
};

TEST_P(KeyClaim, TheSecondCardOpensNoWindowAndTheFirstStaysAsItWas) {
  const Rect first = OutputPlace(std::stoi(*GetParam().first.at("ZIZEZED_DISPLAY")));
  ASSERT_TRUE(session().WaitForSplash([&](const ScreenImage& s) { return SplashShownOn(s, first); }))
      << Seen() << program().StandardError();
  keys().Tap("space");
  const auto onAir = session().WaitForScreen([&](const ScreenImage& s) {
    return s.Count(kLightBlue, Rect{first.left, kLayer1Top, first.right, kCardBottom}) > 0;
  });
  ASSERT_TRUE(onAir) << Seen();

  ProgramRun second(ProgramPath(), display(), {.environment = GetParam().second});
  int changedScreens = 0;
  WaitUntil(
      [&] {
        if (!(session().Capture() == *onAir)) ++changedScreens;
        return !second.Running();
      },
      kStartDeadline);
  ExpectRefused(second, Claimed(GetParam().held));
  EXPECT_EQ(changedScreens, 0) << "the screen changed while the second card started";

  keys().Chord({"Control_L"}, "b");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) { return EdgesInColour(s, first, kWhite); }))
      << "the first card does not take the keys any more: " << Seen();
  EndWithEscape();
}

INSTANTIATE_TEST_SUITE_P(
    Cards, KeyClaim,
    testing::Values(SecondCard{"card_on_the_key", CardOnWithKeyOn(1, 2), CardOn(2), 2},
                    SecondCard{"key_on_the_key", CardOnWithKeyOn(1, 2), CardOnWithKeyOn(0, 2), 2},
                    SecondCard{"key_on_the_fill", CardOnWithKeyOn(1, 2), CardOnWithKeyOn(0, 1), 1},
                    SecondCard{"key_on_a_card", CardOn(2), CardOnWithKeyOn(1, 2), 2}),
    [](const testing::TestParamInfo<SecondCard>& info) { return std::string(info.param.name); });

struct WrongKey {
  const char* name;
  const char* key;
  std::string line;
};

std::ostream& operator<<(std::ostream& out, const WrongKey& wrong) {
  return out << wrong.name;
}

class KeyClaimWrongKeyNumber : public KeyAndFill, public testing::WithParamInterface<WrongKey> {
 protected:
  Environment ProgramEnvironment() const override {
    return {{"ZIZEZED_DISPLAY", "1"}, {"ZIZEZED_KEY_DISPLAY", GetParam().key}};
  }
};

TEST_P(KeyClaimWrongKeyNumber, IsRefusedBeforeAnythingShows) {
  int changedScreens = 0;
  WaitUntil(
      [&] {
        if (!(session().Capture() == desktop_)) ++changedScreens;
        return !program().Running();
      },
      kStartDeadline);
  ExpectRefused(program(), GetParam().line);
  EXPECT_EQ(changedScreens, 0) << "a window showed";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, KeyClaimWrongKeyNumber,
    testing::Values(
        WrongKey{"no_such_monitor", "7",
                 "zizezed: ZIZEZED_KEY_DISPLAY=\"7\" names no monitor of this desktop, which has 3 "
                 "(numbered from 0)"},
        WrongKey{"the_cards_own", "1",
                 "zizezed: ZIZEZED_KEY_DISPLAY=\"1\" names the card's own monitor: the key needs a "
                 "monitor of its own"}),
    [](const testing::TestParamInfo<WrongKey>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz::e2e
