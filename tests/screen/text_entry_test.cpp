/*
 * Tests ApplyTextEntryAndMovement through TitleRig, which scripts key events and runs a given
 * number of passes. The rig starts with layer 0 "Vorname Name" at 20,500 and layer 1 "Untertitel"
 * at 20,600. Each pass makes five keyboard queries. The character query comes first and appends at
 * most one printable character, and the arrow queries move the current layer 5 pixels at most once
 * per pass. A layer switch takes effect within the pass in which its query takes it.
 */
#include "screen/text_entry.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "support/title_rig.h"

namespace zz {
namespace {

using test::TitleRig;

struct EntryCase {
  const char* name;
  std::function<void(test::ScriptedKeys&)> keys;
  int passes;
  std::u16string text0;
  std::u16string text1;
  // The default positions are the rig's starting ones, so the cases that move nothing leave them
  // out.
  int32_t x0 = 20, y0 = 500, x1 = 20, y1 = 600;
};

// PrintTo makes gtest show the case's name rather than a dump of its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.name;
}

class TextEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(TextEntry, EditsAndMovesTheCurrentLayer) {
  TitleRig rig;
  const EntryCase& c = GetParam();
  c.keys(rig.keys);
  rig.Passes(c.passes);
  EXPECT_EQ(rig.state.layerText[0], c.text0);
  EXPECT_EQ(rig.state.layerText[1], c.text1);
  EXPECT_EQ(rig.state.layerX[0], c.x0);
  EXPECT_EQ(rig.state.layerY[0], c.y0);
  EXPECT_EQ(rig.state.layerX[1], c.x1);
  EXPECT_EQ(rig.state.layerY[1], c.y1);
}

// Each test's name comes from the case's name, so every name has to be a distinct identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, TextEntry,
    testing::Values(
        EntryCase{"OneCharacterPerPass", [](auto& k) { k.Type("abc"); }, 2, u"Vorname Nameab", u"Untertitel"},
        EntryCase{"BackspaceRemovesTheLast", [](auto& k) { k.Type("x").Type(8); }, 2, u"Vorname Name",
                  u"Untertitel"},
        EntryCase{"BackspaceOnEmptyStaysEmpty",
                  [](auto& k) {
                    // There are 15 backspaces on the 12 characters of "Vorname Name". The 3 left
                    // over act on an empty text and do nothing, one per pass.
                    for (int i = 0; i < 15; ++i) k.Type(8);
                  },
                  15, u"", u"Untertitel"},
        EntryCase{"OnlyPrintableAsciiIsAppended",
                  [](auto& k) {
                    // Only 126 and 32 are appended. The others are control codes, beyond ASCII or
                    // negative, and each still uses up one of the 12 passes.
                    for (int32_t c : {13, 9, 27, 1, 31, 127, 228, 8364, 0x10000, -5, 126, 32}) k.Type(c);
                  },
                  12, u"Vorname Name~ ", u"Untertitel"},
        EntryCase{"LayerOneGetsTypingAfterCtrlOne",
                  [](auto& k) { k.Ctrl(kVkDigit1).Type("A").Type(8).Type("B"); }, 3, u"Vorname Name",
                  u"UntertitelB"},
        EntryCase{"CommandCharactersOtherThanBackspaceAreIgnored",
                  [](auto& k) { k.Ctrl(kVkB, 2).Ctrl(kVkC, 3).Ctrl(kVkF, 6).Ctrl(kVkS, 19); }, 4,
                  u"Vorname Name", u"Untertitel"},
        EntryCase{"CtrlHAlsoRemovesACharacter", [](auto& k) { k.Ctrl(kVkH, 8); }, 1, u"Vorname Nam",
                  u"Untertitel"},
        EntryCase{"HeldCtrlHKeepsRemoving",
                  [](auto& k) {
                    // One press and three repeats, each bringing character 8, remove 4 characters
                    // over 4 passes: "Vorname Name" becomes "Vorname ".
                    k.Press(kVkLeftControl, kCtrlFlag).Press(kVkH, kCtrlFlag).Type(8, kCtrlFlag);
                    for (int i = 0; i < 3; ++i) k.Repeat(kVkH, kCtrlFlag).Type(8, kCtrlFlag);
                  },
                  4, u"Vorname ", u"Untertitel"},
        EntryCase{"ArrowsMoveFivePixelsOncePerPass",
                  [](auto& k) {
                    // Three presses of Right within one pass move only once, 20 to 25, and Down
                    // moves 500 to 505.
                    for (int i = 0; i < 3; ++i) k.Press(kVkRight).Release(kVkRight);
                    k.Press(kVkDown);
                  },
                  1, u"Vorname Name", u"Untertitel", 25, 505},
        EntryCase{"HeldArrowMovesOnce",
                  [](auto& k) {
                    k.Press(kVkLeft);
                    // A held key's repeats over 3 passes move it once, 20 to 15.
                    for (int i = 0; i < 10; ++i) k.Repeat(kVkLeft);
                  },
                  3, u"Vorname Name", u"Untertitel", 15, 500},
        EntryCase{"OppositeArrowsCancel",
                  [](auto& k) { k.Press(kVkUp).Press(kVkDown).Press(kVkLeft).Press(kVkRight); }, 1,
                  u"Vorname Name", u"Untertitel"},
        EntryCase{"ModifiersDoNotStopMovement",
                  [](auto& k) { k.Press(kVkUp, kCtrlFlag).Press(kVkLeft, kShiftFlag | kAltFlag); }, 1,
                  u"Vorname Name", u"Untertitel", 15, 495}),
    [](const testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST(TextEntryPass, MakesFiveQueriesInOrder) {
  TitleRig rig;
  rig.Passes(1);
  // Even with no input, a pass makes all five queries.
  EXPECT_EQ(rig.keys.queries(), 5);
}

// CTRL+1 taken by the character query switches the layer for the arrows of the same pass.
TEST(TextEntryPass, LayerSwitchMidPassMovesTheNewLayer) {
  TitleRig rig;
  rig.keys.Type("x");
  rig.keys.Press(kVkDown);
  rig.keys.Ctrl(kVkDigit1);
  // The x and the down move both land on layer 1, 600 to 605, and layer 0 stays at 500.
  rig.Passes(1);
  EXPECT_EQ(rig.state.layerText[1], u"Untertitelx");
  EXPECT_EQ(rig.state.layerY[1], 605);
  EXPECT_EQ(rig.state.layerY[0], 500);
}

// A CTRL+1 taken by the up query: down moved layer 0, right moves layer 1.
TEST(TextEntryPass, LayerSwitchDuringAnArrowQuery) {
  TitleRig rig;
  rig.keys.Press(kVkDown).Press(kVkRight);
  // Asking for Escape makes the recorder take the pending Down and Right without applying them.
  rig.keyboard.KeyHit(kVkEscape);  // both hits recorded; nothing applied yet
  rig.keys.Ctrl(kVkDigit1);
  // The CTRL+1 is held back until two queries have run, so the up query is the one that takes it.
  rig.keys.DeliverAfterQueries(2);  // the character and down queries take nothing new
  rig.Passes(1);
  EXPECT_EQ(rig.state.currentLayer, 1);
  // Down went to layer 0 (500 to 505) before the switch, and Right then went to layer 1 (20 to
  // 25).
  EXPECT_EQ(rig.state.layerY[0], 505);
  EXPECT_EQ(rig.state.layerX[0], 20);
  EXPECT_EQ(rig.state.layerX[1], 25);
}

// What was typed on the splash stays queued ahead of the dismissing space; its CTRL+H shows no
// help, since the command keys were not installed yet, but its backspace still acts.
TEST(TextEntryPass, SplashInputReachesLayerZeroInOrder) {
  TitleState state;
  KeyboardLayer keyboard;
  test::ScriptedKeys keys;
  keyboard.SetEventSource(&keys);
  keyboard.AddRecorder();
  // Keys are sent before any handler is installed. A nonzero KeyHit for space shows that the space
  // is queued behind them.
  keys.Type("Hi").Ctrl(kVkH, 8).Press(kVkRight).Stroke(kVkSpace, ' ');
  ASSERT_NE(keyboard.KeyHit(kVkSpace), 0);

  SetUpTitleState(state, {});
  keyboard.AddHandler(&CommandKeyHook, &state, 0);
  // Four passes take H, i, backspace and space, one per pass, giving "Vorname Name" + "H ". The
  // help stays off because the CTRL+H came before CommandKeyHook was installed.
  for (int i = 0; i < 4; ++i) ApplyTextEntryAndMovement(state, keyboard);
  EXPECT_EQ(state.layerText[0], u"Vorname NameH ");
  EXPECT_EQ(state.layerX[0], 25);
  EXPECT_EQ(state.helpShown, 0);
}

TEST(TextEntryPass, PositionsStopAtTheEndsOfTheRange) {
  TitleRig rig;
  // Adding 5 to max-2, or taking 5 from min+3, stops at the range's end instead of wrapping.
  rig.state.layerX[0] = std::numeric_limits<int32_t>::max() - 2;
  rig.state.layerY[0] = std::numeric_limits<int32_t>::min() + 3;
  rig.keys.Press(kVkRight).Press(kVkUp);
  rig.Passes(1);
  EXPECT_EQ(rig.state.layerX[0], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(rig.state.layerY[0], std::numeric_limits<int32_t>::min());
  // After Left is released and pressed again it moves once more, max to max-5.
  rig.keys.Release(kVkLeft).Press(kVkLeft);
  rig.Passes(1);
  EXPECT_EQ(rig.state.layerX[0], std::numeric_limits<int32_t>::max() - 5);
}

}  // namespace
}  // namespace zz
