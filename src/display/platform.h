// The platform the card's display opens on, as the program's run starts it: SDL's video and the
// desktop around it, started once a run before anything is shown and stopped once the last display
// opened on it is gone.
#pragma once

#include <memory>
#include <span>

#include "display/card_display.h"
#include "display/failure/display_failure.h"
#include "display/keyboard/keyboard_layer.h"
#include "display/pacing/clock.h"

namespace zz {

class StartedPlatform;

class Platform {
 public:
  // The started platform, timed on the clock (which must outlive it); or the reason there is no
  // display, said to the operator.
  static OrFailure<std::shared_ptr<Platform>> Start(Clock& clock);

  // The card's full-screen display, in one call: the monitor ZIZEZED_DISPLAY names (said to the
  // operator when there is none such) claimed for the card (said when another card holds it), a
  // window over it in the display mode nearest the request at the monitor's desktop size, shown
  // and given the keyboard, its renderer, two black presents, the timing test, the pointer hidden
  // and the keyboard emptied and recording. The display keeps the platform, the claim and the
  // window until it goes. Or the reason it cannot be had.
  OrFailure<std::unique_ptr<CardDisplay>> OpenDisplay(const DisplayRequest& request, KeyboardLayer& keyboard);

 private:
  explicit Platform(std::shared_ptr<StartedPlatform> started) : started_(std::move(started)) {}

  std::shared_ptr<StartedPlatform> started_;
};

// The program started again by its own start to ask the graphics device (on Windows, which cannot
// fork): whether the arguments say so, and what it then does instead of anything else, giving the
// exit status.
bool AsksGraphicsDevice(std::span<const char* const> arguments);
int AnswerGraphicsDeviceQuestion();

}  // namespace zz
