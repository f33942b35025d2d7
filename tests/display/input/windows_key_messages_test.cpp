/*
 * Checks that WindowsKeyMessages gives a key event the Windows key code of the window message
 * noted just before it. Each Case is a list of Steps. The parameterized test replays them in order
 * on one WindowsKeyMessages: window messages go through NoteMessage, while other SDL events and
 * key events go through Note. After each key event it checks TakeCodeOf against the step's
 * expected value. The table shows when a message gives up its code and when the result is 0,
 * leaving the key to SDL.
 */
#include "display/input/windows_key_messages.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zz {
namespace {

using Keys = WindowsKeyMessages;

// One step of what the event source sees: a window message, another SDL event, or a key event
// whose code is asked for (expected: Windows' code it must get, 0 where SDL's key gives the code).
struct Step {
  // kind picks which fields count: windowMessage uses message and wParam, keyDown and keyUp use
  // scancode, symbol and expected, and otherEvent uses none of them.
  enum Kind { windowMessage, otherEvent, keyDown, keyUp } kind;
  uint32_t message = 0;
  uint64_t wParam = 0;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode symbol = SDLK_UNKNOWN;
  int32_t expected = 0;
};

// Aggregate initialisation fills kind, message and wParam in declaration order; the key fields
// keep their defaults.
Step Message(uint32_t message, uint64_t wParam) {
  return {Step::windowMessage, message, wParam};
}
Step Other() {
  return {Step::otherEvent};
}
// message and wParam are left 0 because a key step carries no window message of its own.
Step Down(SDL_Scancode scancode, SDL_Keycode symbol, int32_t expected) {
  return {Step::keyDown, 0, 0, scancode, symbol, expected};
}
Step Up(SDL_Scancode scancode, SDL_Keycode symbol, int32_t expected) {
  return {Step::keyUp, 0, 0, scancode, symbol, expected};
}

// name both labels a failing case and becomes the generated test name, so each one must be unique
// in the table and use only letters and digits.
struct Case {
  const char* name;
  std::vector<Step> steps;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name;
}

class WindowsKeyMessagesKeyCodes : public testing::TestWithParam<Case> {};

TEST_P(WindowsKeyMessagesKeyCodes, TakeTheWindowsCodeOfTheKeyMessageJustBefore) {
  // A fresh WindowsKeyMessages for each case, so a pending message carries over only between the
  // steps of one case.
  WindowsKeyMessages keys;
  int index = 0;
  for (const Step& step : GetParam().steps) {
    // Zero-initialised on every step, so any union field not set below reads as 0.
    SDL_Event event{};
    switch (step.kind) {
      case Step::windowMessage:
        keys.NoteMessage(step.message, step.wParam);
        break;
      case Step::otherEvent:
        // SDL_WINDOWEVENT stands in for any event that is not a key; noting it must drop a message
        // still pending.
        event.type = SDL_WINDOWEVENT;
        keys.Note(event);
        break;
      case Step::keyDown:
      case Step::keyUp:
        event.type = step.kind == Step::keyDown ? SDL_KEYDOWN : SDL_KEYUP;
        // The union's type and key.type share storage; setting both keeps the event consistent
        // however the reader looks at it.
        event.key.type = event.type;
        event.key.keysym.scancode = step.scancode;
        event.key.keysym.sym = step.symbol;
        // Every key step notes the event before asking for its code, so the pending message is
        // matched against this very event.
        keys.Note(event);
        // The step index shows which key event in the case got the wrong code.
        EXPECT_EQ(keys.TakeCodeOf(event.key), step.expected) << "step " << index;
        break;
    }
    ++index;
  }
}

// The last argument names each instance after its Case. Trace of MessageServesOneKeyEventOnly:
// message 37 is taken by the down event, which gets 37, and the following up event has no message
// before it, so it gets 0.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowsKeyMessagesKeyCodes,
    testing::Values(
        Case{"KeypadFourWithoutNumLockIsTheLeftArrow",
             {Message(Keys::kKeyDownMessage, 37), Down(SDL_SCANCODE_KP_4, SDLK_KP_4, 37),
              Message(Keys::kKeyUpMessage, 37), Up(SDL_SCANCODE_KP_4, SDLK_KP_4, 37)}},
        Case{"LayoutDecidesTheLetter",
             {Message(Keys::kKeyDownMessage, 'Z'), Down(SDL_SCANCODE_Y, SDLK_y, 'Z')}},
        Case{"KeysHeldWithAltComeAsSystemKeys",
             {Message(Keys::kSysKeyDownMessage, 'F'), Down(SDL_SCANCODE_F, SDLK_f, 'F'),
              Message(Keys::kSysKeyUpMessage, 'F'), Up(SDL_SCANCODE_F, SDLK_f, 'F')}},
        Case{"ModifierPairsLeaveLeftAndRightToSdl",
             {Message(Keys::kKeyDownMessage, 17), Down(SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0),
              Message(Keys::kKeyDownMessage, 16), Down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0),
              Message(Keys::kSysKeyDownMessage, 18), Down(SDL_SCANCODE_RALT, SDLK_RALT, 0)}},
        Case{"WithoutMessageTheCodeComesFromSdl", {Down(SDL_SCANCODE_KP_4, SDLK_KP_4, 0)}},
        Case{"MessageServesOneKeyEventOnly",
             {Message(Keys::kKeyDownMessage, 37), Down(SDL_SCANCODE_KP_4, SDLK_KP_4, 37),
              Up(SDL_SCANCODE_KP_4, SDLK_KP_4, 0)}},
        Case{"KeyUpDoesNotTakeTheCodeOfAKeyDownMessage",
             {Message(Keys::kKeyDownMessage, 37), Up(SDL_SCANCODE_KP_4, SDLK_KP_4, 0)}},
        Case{"AnotherEventInBetweenMeansTheMessageMadeNoKeyEvent",
             {Message(Keys::kKeyDownMessage, 37), Other(), Down(SDL_SCANCODE_KP_4, SDLK_KP_4, 0)}},
        Case{"CharacterMessagesAreNoKeys", {Message(0x0102, 'a'), Down(SDL_SCANCODE_A, SDLK_a, 0)}},
        Case{"InputMethodAndPacketCodesAreNoKeys",
             {Message(Keys::kKeyDownMessage, 229), Down(SDL_SCANCODE_A, SDLK_a, 0),
              Message(Keys::kKeyDownMessage, 231), Down(SDL_SCANCODE_B, SDLK_b, 0),
              Message(Keys::kKeyDownMessage, 255), Down(SDL_SCANCODE_C, SDLK_c, 0)}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zz
