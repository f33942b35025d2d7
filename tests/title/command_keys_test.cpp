/*
 * Checks the command-key hook through a TitleRig wired like the program. A table of cases each
 * scripts keys, makes one keyboard query and checks the title state. The starting state these
 * checks imply is size index 5, face 1 of six, colours {0, 4} and background 0. Two further tests
 * check the hook on its own and its place after the recorder.
 */
#include "title/command_keys.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/title_rig.h"

namespace zz {
namespace {

using test::TitleRig;

// One table row: the name gives the test its suffix, keys scripts the input and expect checks the
// state.
struct CommandCase {
  const char* name;
  std::function<void(test::ScriptedKeys&)> keys;
  std::function<void(const TitleState&)> expect;
};

// Lets gtest print a case by its name instead of dumping the std::function members.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

class CommandKeys : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandKeys, ChangeTheTitleStateAsTheTableSays) {
  TitleRig rig;
  // Everything scripted is pending at once, so the single Query below delivers the whole batch.
  GetParam().keys(rig.keys);
  rig.Query();
  GetParam().expect(rig.state);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandKeys,
    testing::Values(
        CommandCase{"SizeStepsThenWraps", [](auto& k) { k.Ctrl(kVkS); },
                    [](const TitleState& s) { EXPECT_EQ(s.layerSizeIndex[0], 6); }},
        CommandCase{"SizeWrapsAfter82", [](auto& k) { k.Ctrl(kVkS).Ctrl(kVkS); },
                    [](const TitleState& s) {
                      // On layer 0 the index goes 5 to 6 to 0, so index 6 is the last size before
                      // the wrap.
                      EXPECT_EQ(s.layerSizeIndex[0], 0);
                      EXPECT_EQ(s.layerSizeIndex[1], 2);
                    }},
        CommandCase{"ColourBlackThenBackToWhiteAfterSix",
                    [](auto& k) {
                      // Starting from 0, six steps return to 0, so the cycle has six colours.
                      for (int i = 0; i < 6; ++i) k.Ctrl(kVkC);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.layerColourIndex[0], 0); }},
        CommandCase{"FaceWrapsAfterSix",
                    [](auto& k) {
                      // The face starts at 1, so five steps give 6, which wraps to 0 among the six
                      // faces the rig sets up.
                      for (int i = 0; i < 5; ++i) k.Ctrl(kVkF);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.layerFaceIndex[0], 0); }},
        CommandCase{"BackgroundCyclesFourColours",
                    [](auto& k) {
                      for (int i = 0; i < 3; ++i) k.Ctrl(kVkB);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.backgroundIndex, 3); }},
        CommandCase{"BackgroundWrapsToBlack",
                    [](auto& k) {
                      for (int i = 0; i < 4; ++i) k.Ctrl(kVkB);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.backgroundIndex, 0); }},
        CommandCase{"LayerSwitchThenColourActsOnLayerOne", [](auto& k) { k.Ctrl(kVkDigit1).Ctrl(kVkC); },
                    [](const TitleState& s) {
                      EXPECT_EQ(s.currentLayer, 1);
                      // Layer 1 starts at colour 4, so one step gives 5 while layer 0 keeps its 0.
                      EXPECT_EQ(s.layerColourIndex[1], 5);
                      EXPECT_EQ(s.layerColourIndex[0], 0);
                    }},
        CommandCase{"SecondLayerSwitchReturnsToLayerZero", [](auto& k) { k.Ctrl(kVkDigit1).Ctrl(kVkDigit1); },
                    [](const TitleState& s) { EXPECT_EQ(s.currentLayer, 0); }},
        CommandCase{"HelpToggles", [](auto& k) { k.Ctrl(kVkH); },
                    [](const TitleState& s) { EXPECT_EQ(s.helpShown, 1); }},
        CommandCase{"HelpTogglesBack", [](auto& k) { k.Ctrl(kVkH).Ctrl(kVkH); },
                    [](const TitleState& s) { EXPECT_EQ(s.helpShown, 0); }},
        CommandCase{"HeldKeyAppliesOnce",
                    [](auto& k) {
                      k.Press(kVkLeftControl, kCtrlFlag).Press(kVkC, kCtrlFlag);
                      // Repeats of a held key do not count as new presses, so the colour steps
                      // only once.
                      for (int i = 0; i < 5; ++i) k.Repeat(kVkC, kCtrlFlag);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.layerColourIndex[0], 1); }},
        CommandCase{"NewPressWhileCtrlHeldAppliesAgain",
                    [](auto& k) {
                      k.Press(kVkRightControl, kCtrlFlag);
                      // A fresh down event counts again while Ctrl stays held, giving two steps.
                      k.Press(kVkC, kCtrlFlag).Release(kVkC, kCtrlFlag).Press(kVkC, kCtrlFlag);
                    },
                    [](const TitleState& s) { EXPECT_EQ(s.layerColourIndex[0], 2); }},
        CommandCase{"CtrlAfterTheLetterIsNoCommand",
                    [](auto& k) { k.Press(kVkC).Press(kVkLeftControl, kCtrlFlag).Repeat(kVkC, kCtrlFlag); },
                    [](const TitleState& s) { EXPECT_EQ(s.layerColourIndex[0], 0); }},
        CommandCase{
            "OtherModifiersMakeNoDifference",
            [](auto& k) {
              // Each of these down events carries the Ctrl flag and counts, whatever other
              // modifier flags come with it, giving two steps.
              k.Press(kVkC, kCtrlFlag | kShiftFlag).Press(kVkC, kCtrlFlag | kAltFlag | kWindowsKeyFlag);
            },
            [](const TitleState& s) { EXPECT_EQ(s.layerColourIndex[0], 2); }},
        CommandCase{"KeypadOneDoesNotSwitch", [](auto& k) { k.Press(kVkNumpad1, kCtrlFlag); },
                    [](const TitleState& s) { EXPECT_EQ(s.currentLayer, 0); }},
        CommandCase{"KeysWithoutCtrlAreTyping",
                    [](auto& k) {
                      // Only the Alt flag is set, so none of these keys is a command and every
                      // value keeps its starting state.
                      for (int32_t code : {kVkC, kVkS, kVkF, kVkB, kVkDigit1, kVkH}) k.Press(code, kAltFlag);
                    },
                    [](const TitleState& s) {
                      EXPECT_EQ(s.layerColourIndex[0], 0);
                      EXPECT_EQ(s.layerSizeIndex[0], 5);
                      EXPECT_EQ(s.layerFaceIndex[0], 1);
                      EXPECT_EQ(s.backgroundIndex, 0);
                      EXPECT_EQ(s.currentLayer, 0);
                      EXPECT_EQ(s.helpShown, 0);
                    }},
        CommandCase{"CtrlWithOtherKeysChangesNothing",
                    [](auto& k) {
                      // Keys with no command, and the Ctrl key itself, leave both layers' colours
                      // at their starting {0, 4}.
                      for (int32_t code : {65, 88, 50, int32_t{kVkLeftControl}}) k.Press(code, kCtrlFlag);
                    },
                    [](const TitleState& s) {
                      EXPECT_EQ(s.layerColourIndex, (std::array<int32_t, 2>{0, 4}));
                      EXPECT_EQ(s.currentLayer, 0);
                    }}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST(CommandKeysHook, PassesNonEventsOnAndSwallowsEveryEvent) {
  TitleState state;
  SetUpTitleState(state, {});
  HookObject other;
  // Any non-event object, null included, comes back unchanged.
  EXPECT_EQ(CommandKeyHook(1, &other, &state), &other);
  EXPECT_EQ(CommandKeyHook(1, nullptr, &state), nullptr);
  for (int32_t id : {kKeyDown, kKeyUp, kTypedCharacter, kKeyRepeat}) {
    const KeyEvent event(id, 90, 0, 'z');
    // Every key event id yields null, so nothing after the hook sees it.
    EXPECT_EQ(CommandKeyHook(1, &event, &state), nullptr) << id;
  }
}

TEST(CommandKeysHook, RunsAfterTheRecorderHasCountedTheHit) {
  TitleRig rig;
  // Starting at -1 makes the check fail if the probe handler never runs.
  int32_t hitsSeen = -1;
  struct Probe {
    KeyboardLayer* keyboard;
    int32_t* hitsSeen;
  } probe{&rig.keyboard, &hitsSeen};
  rig.keyboard.AddHandler(
      [](int32_t, const HookObject* data, void* context) -> const HookObject* {
        auto* p = static_cast<Probe*>(context);
        // A query made while input is being taken takes none itself and sees the recorded hit.
        *p->hitsSeen = p->keyboard->KeyHit(kVkS);
        // Passes on what it was given, so the probe changes nothing for later handlers.
        return data;
      },
      &probe, 0);
  rig.keys.Press(kVkS, kCtrlFlag);
  rig.Query();
  EXPECT_EQ(hitsSeen, 1);
  // The size step shows the command hook still acted on the same press.
  EXPECT_EQ(rig.state.layerSizeIndex[0], 6);
}

}  // namespace
}  // namespace zz
