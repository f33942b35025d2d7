// The program's whole run: start-up, splash screen, title set-up, main loop, exit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "display/card_display.h"
#include "title/title_state.h"

namespace zz {

class ControlDesk;

struct SplashLine {
  const char16_t* text;
  Rgb colour;
  int32_t x;
  int32_t y;
};

extern const std::array<SplashLine, 6> kSplashLines;

// One pass of the main loop: waits for the frame's start, then, unless ESC has been hit (or a
// stop requested), takes the input (with a control, the requests posted since the last pass
// first), composes the frame and presents it. False when ESC ended it.
bool RunPass(TitleState& state, CardDisplay& display, KeyboardLayer& keyboard,
             const std::shared_ptr<SizedFont>& helpFont, ControlDesk* control = nullptr);

// The arguments, the program's name not among them, choose what runs: the card, or one of the
// answers that end at once (the usage, the version, the preflight). Returns the process's exit
// status: for the card 0 after ESC or a request to stop, 1 when no display could be opened (after
// writing the failure line to standard output).
int ProgramMain(std::span<const char* const> arguments);

}  // namespace zz
