// What the window system does to the window while it is on: shows it again, exposes it, resizes
// it, or resizes the screen under it. Each of these may have cost the picture; a window shown
// again gets the keyboard back, one uncovered takes it when it is on nobody, one that covers the
// whole X screen follows the screen's size, and one on one monitor of several follows that
// monitor. While it is on, screen savers are held off, and a keyboard the window manager gives
// back to the card in name only is taken back.
#pragma once

#include <memory>

#include "display/window/keyboard_return.h"
#include "display/window/monitor_follower.h"
#include "display/window/screen_follower.h"
#include "display/window/screen_saver_hold.h"

union SDL_Event;
struct SDL_Window;

namespace zz {

class WindowEvents {
 public:
  explicit WindowEvents(SDL_Window* window);

  // A window event other than a change of the keyboard focus (which the keyboard takes).
  void OnEvent(const SDL_Event& event);
  // After each present: the screen's size, or the monitor, is looked at now and then, screen
  // savers are told of activity, and the window manager's word on the active window is heard.
  void OnPresent() {
    if (screen_ != nullptr) screen_->OnPresent();
    if (monitor_ != nullptr) monitor_->OnPresent();
    if (saverHold_ != nullptr) saverHold_->OnPresent();
    if (keyboardReturn_ != nullptr) keyboardReturn_->OnPresent();
  }

  // Whether the window was shown again, exposed or resized since last asked.
  bool TakePictureLost();

 private:
  SDL_Window* window_;
  std::unique_ptr<ScreenFollower> screen_;          // null unless the window covers the whole X screen
  std::unique_ptr<MonitorFollower> monitor_;        // null unless the window covers one X monitor of several
  std::unique_ptr<ScreenSaverHold> saverHold_;      // null off X11
  std::unique_ptr<KeyboardReturn> keyboardReturn_;  // null off X11
  bool pictureLost_ = false;
};

}  // namespace zz
