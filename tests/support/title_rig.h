// A title state wired to the keyboard as the running program wires it: scripted keys as the
// platform, the recorder first, then the command keys.
#pragma once

#include "display/keyboard/keyboard_layer.h"
#include "screen/text_entry.h"
#include "support/scripted_keys.h"
#include "title/command_keys.h"
#include "title/title_state.h"

namespace zz::test {

struct TitleRig {
  TitleRig() {
    SetUpTitleState(state, {"f0", "f1", "f2", "f3", "f4", "f5"});
    keyboard.SetEventSource(&keys);
    keyboard.AddRecorder();
    keyboard.AddHandler(&CommandKeyHook, &state, 0);
  }
  TitleRig(const TitleRig&) = delete;
  TitleRig& operator=(const TitleRig&) = delete;

  // One keyboard query, as the main loop's ESC test makes.
  void Query() { keyboard.KeyHit(kVkEscape); }
  // The text entry and movement of that many passes of the main loop.
  void Passes(int count) {
    for (int i = 0; i < count; ++i) ApplyTextEntryAndMovement(state, keyboard);
  }

  TitleState state;
  KeyboardLayer keyboard;
  ScriptedKeys keys;
};

}  // namespace zz::test
