/*
 * Passes window events and presents to helpers chosen once, in the constructor, by how the window
 * lies on the X screen.
 */
#include "display/window/window_events.h"

#include <SDL.h>

#include <utility>

#include "display/window/keyboard_on_nobody.h"
#include "display/window/window_activation.h"

namespace zz {

WindowEvents::WindowEvents(SDL_Window* window)
    : window_(window),
      screen_(ScreenFollower::ForWholeScreen(window)),
      saverHold_(ScreenSaverHold::ForWindow(window)),
      keyboardReturn_(KeyboardReturn::ForWindow(window)) {
  // At most one follower: the monitor is followed only when the window does not cover the whole
  // screen.
  if (screen_ == nullptr) monitor_ = MonitorFollower::ForMonitorOf(window);
}

void WindowEvents::OnEvent(const SDL_Event& event) {
  // Every window event marks the picture lost, including those the switch ignores.
  pictureLost_ = true;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
      TakeInputFocusAgain(window_);
      break;
    case SDL_WINDOWEVENT_EXPOSED:  // also what a screen that changed its size sends
      TakeInputFocusFromNobody(window_);
      if (screen_ != nullptr) screen_->Follow();
      if (monitor_ != nullptr) monitor_->Follow();
      break;
    default:
      break;
  }
}

bool WindowEvents::TakePictureLost() {
  // Reads and clears the flag together, so each loss is reported once.
  return std::exchange(pictureLost_, false);
}

}  // namespace zz
