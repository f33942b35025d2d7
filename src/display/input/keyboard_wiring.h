// The keyboard layer fed from SDL's event queue for as long as the wiring lives.
#pragma once

#include <functional>

#include "display/input/sdl_event_source.h"
#include "display/keyboard/keyboard_layer.h"

namespace zz {

class KeyboardWiring {
 public:
  // Takes the keyboard: what is pending now is taken and discarded, the keyboard emptied and its
  // recorder added. onOtherEvent gets every event that is not key input.
  KeyboardWiring(KeyboardLayer& keyboard, std::function<void(const SDL_Event&)> onOtherEvent);
  // The recorder and the event source leave with it.
  ~KeyboardWiring();
  KeyboardWiring(const KeyboardWiring&) = delete;
  KeyboardWiring& operator=(const KeyboardWiring&) = delete;

  // After each present: see SdlEventSource.
  void PumpOnNextQuery() { events_.PumpOnNextQuery(); }

 private:
  KeyboardLayer& keyboard_;
  SdlEventSource events_;
};

}  // namespace zz
