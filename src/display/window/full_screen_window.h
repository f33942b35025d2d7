// The full-screen window on its monitor: made hidden at the monitor's place in the chosen display
// mode, with the program's icon, and taken full screen. The desktop shows it (it knows how to give
// it the keyboard). Destroying it gives the desktop its own mode back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "display/failure/display_failure.h"
#include "display/window/display_mode.h"
#include "display/window/leave_full_screen_on_crash.h"

struct SDL_Window;

namespace zz {

class FullScreenWindow {
 public:
  // The window covering the monitor in the listed mode of the wanted size that comes nearest the
  // wanted depth and refresh rate, or the reason it cannot be had. `screenDepth` counts for a mode
  // whose pixel format SDL cannot name (0 when not known); `title` names the window to the desktop.
  static OrFailure<std::unique_ptr<FullScreenWindow>> Open(int32_t monitor, const WantedMode& wanted,
                                                           int32_t screenDepth, const char* title);
  ~FullScreenWindow();
  FullScreenWindow(const FullScreenWindow&) = delete;
  FullScreenWindow& operator=(const FullScreenWindow&) = delete;

  SDL_Window* get() const { return window_; }

 private:
  explicit FullScreenWindow(SDL_Window* window) : window_(window) {}

  SDL_Window* window_ = nullptr;
  std::optional<LeaveFullScreenOnCrash> leaveOnCrash_;  // let go of before the window
};

}  // namespace zz
