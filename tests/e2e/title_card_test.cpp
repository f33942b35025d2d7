// Editing the title card with the keyboard, seen on the screen of the real program.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "e2e/harness/program_target.h"
#include "e2e/harness/program_test.h"

namespace zz::e2e {
namespace {

// Each test starts on the card's first screen; most compare later screens against it and never
// against one another's results.
class TitleCard : public ProgramTest {
 protected:
  void SetUp() override {
    // The base setup runs first so the session exists before StartTitle is asked for the card.
    ProgramTest::SetUp();
    const auto card = session().StartTitle();
    // An assertion failing in SetUp ends the test before its body runs, so no body ever sees the
    // empty initial_.
    ASSERT_TRUE(card) << Seen();
    initial_ = *card;
  }

  // The box of layer 0's ink within its region, as InkBounds finds it on black; empty when it
  // finds none.
  std::optional<Rect> Layer0Ink(const ScreenImage& screen) const {
    return screen.InkBounds(kBlack, Layer0Region(screen));
  }
  std::optional<Rect> Layer1Ink(const ScreenImage& screen) const {
    return screen.InkBounds(kBlack, Layer1Region(screen));
  }
  // Waits for layer 0's ink to change from `before`; returns the screen that shows the change.
  std::optional<ScreenImage> WaitForLayer0Change(const std::optional<Rect>& before) {
    // Optionals are compared, so ink disappearing or appearing counts as a change just as a moved
    // or resized box does.
    return session().WaitForScreen([&](const ScreenImage& s) { return Layer0Ink(s) != before; });
  }

  // An empty image until SetUp stores the card's first screen in it.
  ScreenImage initial_{0, 0, {}};
};

TEST_F(TitleCard, StartsWithBothLayersAtTheirPlacesOnBlack) {
  const auto name = Layer0Ink(initial_);
  ASSERT_TRUE(name);
  // Ranges rather than exact pixels: the name must start within 20 to 26 px of the left and sit
  // between rows 500 and 582.
  EXPECT_GE(name->left, 20);
  EXPECT_LE(name->left, 26);
  EXPECT_GE(name->top, 500);
  EXPECT_LE(name->bottom, 582);
  EXPECT_GT(initial_.Count(kWhite, Layer0Region(initial_)), 0);

  const auto subtitle = Layer1Ink(initial_);
  ASSERT_TRUE(subtitle);
  EXPECT_GE(subtitle->left, 20);
  EXPECT_LE(subtitle->left, 24);
  EXPECT_GE(subtitle->top, 600);
  EXPECT_LE(subtitle->bottom, 630);
  EXPECT_GT(initial_.Count(kLightBlue, Layer1Region(initial_)), 0);

  // Nothing but black in the overlay region: no help or other overlay is up at the start.
  EXPECT_EQ(initial_.CountOther(kBlack, OverlayRegion(initial_)), 0);
  EXPECT_EQ(initial_.At(initial_.width() - 1, initial_.height() - 1), kBlack);
}

TEST_F(TitleCard, TypingAppendsAndBackspaceRemovesTheLastCharacter) {
  const auto before = Layer0Ink(initial_);
  keys().Type("X");
  const auto typed = WaitForLayer0Change(before);
  ASSERT_TRUE(typed) << Seen();
  const auto longer = Layer0Ink(*typed);
  EXPECT_EQ(longer->left, before->left);
  // An X is wide enough that the right edge grows by more than 20 px, while the left edge stays
  // put.
  EXPECT_GT(longer->right, before->right + 20) << "an X follows the name and its trailing space";

  keys().Tap("BackSpace");
  // Backspace must give back exactly the first box, not just a narrower one.
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) { return Layer0Ink(s) == before; }))
      << Seen();
}

TEST_F(TitleCard, EachArrowMovesTheCurrentLayerByFivePixels) {
  struct Move {
    const char* key;
    int dx;
    int dy;
  };
  // Right, Down, Left, Up add up to no move, so the layer ends where it began.
  const std::vector<Move> moves = {{"Right", 5, 0}, {"Down", 0, 5}, {"Left", -5, 0}, {"Up", 0, -5}};
  auto before = Layer0Ink(initial_);
  const auto subtitle = Layer1Ink(initial_);
  for (const Move& move : moves) {
    SCOPED_TRACE(move.key);
    keys().Tap(move.key);
    const auto moved = WaitForLayer0Change(before);
    ASSERT_TRUE(moved) << Seen();
    // Each step is checked against the box measured after the previous step, so one off-by-one
    // move fails only its own step.
    EXPECT_EQ(Layer0Ink(*moved), before->Moved(move.dx, move.dy));
    EXPECT_EQ(Layer1Ink(*moved), subtitle) << "only the current layer moves";
    before = Layer0Ink(*moved);
  }
}

// With NumLock off the keypad's 4 and 2 are the left and down arrows, as Windows' key codes say.
TEST_F(TitleCard, TheKeypadsArrowsMoveItTooWithNumLockOff) {
  // Under native X the keypad keys are not arrows, so the test has nothing to check there.
  if (!UnderWine()) GTEST_SKIP() << "the keypad is an arrow pad only in Windows' own key codes";
  auto before = Layer0Ink(initial_);
  for (const auto& [key, dx, dy] : {std::tuple{"KP_Left", -5, 0}, std::tuple{"KP_Down", 0, 5}}) {
    SCOPED_TRACE(key);
    keys().Tap(key);
    const auto moved = WaitForLayer0Change(before);
    ASSERT_TRUE(moved) << Seen();
    EXPECT_EQ(Layer0Ink(*moved), before->Moved(dx, dy));
    before = Layer0Ink(*moved);
  }
}

TEST_F(TitleCard, HoldingAnArrowMovesOnlyOnce) {
  const auto before = Layer0Ink(initial_);
  // With auto-repeat the server sends many Right presses; the check below expects exactly one 5 px
  // move.
  keys().Hold("Right", std::chrono::milliseconds(1200));  // well past the server's auto-repeat delay
  keys().Type("X");  // once the X shows, every repeat sent before it has been handled
  const auto after = session().WaitForScreen([&](const ScreenImage& s) {
    const auto ink = Layer0Ink(s);
    // Waiting for the X rather than for any change: a change seen after the first move alone would
    // come too early to catch extra repeats.
    return ink && ink->right > before->right + 20;
  });
  ASSERT_TRUE(after) << Seen();
  EXPECT_EQ(Layer0Ink(*after)->left, before->left + 5);
  EXPECT_EQ(Layer0Ink(*after)->top, before->top);
}

TEST_F(TitleCard, CtrlSGrowsTheName) {
  const auto before = Layer0Ink(initial_);
  keys().Chord({"Control_L"}, "s");
  const auto grown = WaitForLayer0Change(before);
  ASSERT_TRUE(grown) << Seen();
  const auto after = Layer0Ink(*grown);
  EXPECT_GT(after->width(), before->width());
  EXPECT_GT(after->height(), before->height());
  // Growth may shift the left edge slightly (up to 3 px) but not more.
  EXPECT_LE(after->left, before->left + 3) << "the line keeps its left edge";
}

TEST_F(TitleCard, CtrlCTurnsTheNameBlackOnBlack) {
  keys().Chord({"Control_L"}, "c");
  const auto gone = session().WaitForScreen(
      [&](const ScreenImage& s) { return s.CountOther(kBlack, Layer0Region(s)) == 0; });
  ASSERT_TRUE(gone) << Seen();
  EXPECT_EQ(Layer1Ink(*gone), Layer1Ink(initial_));
  EXPECT_GT(gone->Count(kLightBlue, Layer1Region(*gone)), 0);
}

TEST_F(TitleCard, CtrlBCyclesTheBackgroundOverTheWholeScreen) {
  // Starting from black, four presses go white, green, blue and back to black.
  for (const Rgb background : {kWhite, kGreen, kBlue, kBlack}) {
    SCOPED_TRACE(testing::Message() << "background " << background);
    keys().Chord({"Control_L"}, "b");
    const auto screen = session().WaitForScreen([&](const ScreenImage& s) {
      const int right = s.width() - 1;
      const int bottom = s.height() - 1;
      return s.At(0, 0) == background && s.At(right, 0) == background && s.At(0, bottom) == background &&
             s.At(right, bottom) == background;
    });
    ASSERT_TRUE(screen) << Seen();
    // The corners alone could match a partial repaint, so the whole overlay region must be the new
    // colour too.
    EXPECT_EQ(screen->CountOther(background, OverlayRegion(*screen)), 0);
  }
}

TEST_F(TitleCard, CtrlOneThenCtrlCMakesTheSubtitleYellow) {
  // Ctrl+1 makes layer 1 the current layer, so the following Ctrl+C recolours the subtitle instead
  // of the name.
  keys().Chord({"Control_L"}, "1");
  keys().Chord({"Control_L"}, "c");
  const auto yellow =
      session().WaitForScreen([&](const ScreenImage& s) { return s.Count(kYellow, Layer1Region(s)) > 0; });
  ASSERT_TRUE(yellow) << Seen();
  EXPECT_EQ(yellow->Count(kLightBlue, Layer1Region(*yellow)), 0);
  EXPECT_EQ(Layer1Ink(*yellow), Layer1Ink(initial_));
  EXPECT_EQ(Layer0Ink(*yellow), Layer0Ink(initial_)) << "the name keeps its colour, text and place";
  EXPECT_GT(yellow->Count(kWhite, Layer0Region(*yellow)), 0);
}

TEST_F(TitleCard, CtrlHTogglesTheHelpAndRemovesACharacterEachTime) {
  const auto before = Layer0Ink(initial_);
  keys().Type("X");
  ASSERT_TRUE(WaitForLayer0Change(before)) << Seen();

  keys().Chord({"Control_L"}, "h");
  const auto help = session().WaitForScreen([&](const ScreenImage& s) {
    // Toggling the help also removes the typed X, so the name's box returns to its box before the
    // X.
    return s.Count(kHelpGrey, OverlayRegion(s)) > 0 && Layer0Ink(s) == before;
  });
  ASSERT_TRUE(help) << Seen();
  const auto lines = help->InkBounds(kBlack, OverlayRegion(*help));
  ASSERT_TRUE(lines);
  EXPECT_GE(lines->left, 50);
  EXPECT_LE(lines->left, 53);
  EXPECT_GE(lines->top, 50);
  EXPECT_LE(lines->top, 60);
  EXPECT_GE(lines->bottom, 345);
  EXPECT_LE(lines->bottom, 370);
  EXPECT_EQ(help->Count(kWhite, OverlayRegion(*help)), 0) << "the help is grey only";

  keys().Chord({"Control_L"}, "h");
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& s) {
    // The second toggle must clear the overlay back to black.
    return s.CountOther(kBlack, OverlayRegion(s)) == 0;
  })) << Seen();
}

TEST_F(TitleCard, CtrlFChangesTheFaceOfTheName) {
  const auto before = Layer0Ink(initial_);
  keys().Chord({"Control_L"}, "f");
  const auto changed = WaitForLayer0Change(before);
  ASSERT_TRUE(changed) << Seen();
  // Only the name's ink changes; the subtitle's box must match the first screen.
  EXPECT_GT(changed->Count(kWhite, Layer0Region(*changed)), 0);
  EXPECT_EQ(Layer1Ink(*changed), Layer1Ink(initial_));
}

TEST_F(TitleCard, EscapeEndsTheProgramWithStatusZeroAndNoOutput) {
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
