// The crash guard's last act while a window may hold its screen in its mode: leaving full screen
// gives the desktop its own mode back, which the display server would otherwise keep after the
// process is gone. Every such window of the card (its own, and its key's) leaves.
#pragma once

struct SDL_Window;

namespace zz {

class LeaveFullScreenOnCrash {
 public:
  // From here on a crash takes the window out of full screen first...
  explicit LeaveFullScreenOnCrash(SDL_Window* window);
  // ...until the window is about to go.
  ~LeaveFullScreenOnCrash();
  LeaveFullScreenOnCrash(const LeaveFullScreenOnCrash&) = delete;
  LeaveFullScreenOnCrash& operator=(const LeaveFullScreenOnCrash&) = delete;

 private:
  SDL_Window* window_;
};

}  // namespace zz
