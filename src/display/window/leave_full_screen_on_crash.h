// The crash guard's last act while the window may hold the screen in its mode: leaving full
// screen gives the desktop its own mode back, which the display server would otherwise keep after
// the process is gone.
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
};

}  // namespace zz
