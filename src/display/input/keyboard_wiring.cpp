/*
 * Attaches the layer to its event source, has the source take pending events with it, and empties
 * the layer before adding its recorder; the destructor undoes these steps in reverse.
 */
#include "display/input/keyboard_wiring.h"

#include <utility>

namespace zz {

KeyboardWiring::KeyboardWiring(KeyboardLayer& keyboard, std::function<void(const SDL_Event&)> onOtherEvent)
    : keyboard_(keyboard), events_(std::move(onOtherEvent)) {
  keyboard_.SetEventSource(&events_);
  events_.TakePending(keyboard_);
  keyboard_.Empty();
  keyboard_.AddRecorder();
}

KeyboardWiring::~KeyboardWiring() {
  keyboard_.RemoveRecorder();
  keyboard_.Empty();
  keyboard_.SetEventSource(nullptr);
}

}  // namespace zz
