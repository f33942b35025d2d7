// Giving the card's window the keyboard on an X desktop the way window managers grant it to a
// program the user has just started. Window managers that prevent focus stealing (mutter among
// them) give a new full-screen window the keyboard only when it carries the time of the user's
// action, or the startup notification it was launched with; otherwise they only mark it as
// demanding attention and the keys keep going to the terminal behind the card. SDL's API sets
// neither, and its raise carries no time, which window managers refuse as a client's fault.
#pragma once

#include <xcb/xcb.h>

#include <string>

struct SDL_Window;

namespace zz {

class Clock;
class XConnection;

// Before the window is first shown: marks it as a window no one types into, so that no window
// manager gives it the keyboard (its WM_HINTS' input is false) and none activates it as it is
// shown (a user time of 0). Done when it returns.
void MarkNeverFocused(const XConnection& x, xcb_window_t window);

// Shows the card's hidden window as started by the user: marked with the time, shown, raised and
// activated. `xWindow`: its X window, kNoXWindow where SDL does not tell it (SDL alone shows and
// raises it then).
void ShowAsStartedByUser(const XConnection& x, Clock& clock, SDL_Window* window, xcb_window_t xWindow);

class WindowActivation {
 public:
  WindowActivation(const XConnection& x, xcb_window_t window);

  // Before the window is first shown: stamps it with the X server's current time as the user's
  // last action, and with the startup notification id of DESKTOP_STARTUP_ID when there is one.
  // Done when it returns, so that SDL's showing of the window comes after.
  void MarkStartedByUser();
  // Once the window is shown: raises it and asks the window manager to activate it (with that
  // time), and ends the startup notification. Done when it returns.
  void RequestActivation();

 private:
  xcb_timestamp_t ServerTime() const;
  void SendStartupMessage(const std::string& message) const;

  const XConnection& x_;
  xcb_window_t window_;
  std::string startupId_;
  xcb_timestamp_t startTime_ = XCB_CURRENT_TIME;
};

}  // namespace zz
