// Taking the keyboard the way window managers grant it to a program the user has just started.
// Window managers that prevent focus stealing (mutter among them) give a new full-screen window
// the keyboard only when it carries the time of the user's action, or the startup notification
// it was launched with; otherwise they only mark it as demanding attention and the keys keep
// going to the terminal behind the card. SDL's API sets neither, so this speaks X11 itself; on
// other window systems it does nothing beyond SDL's raise (SDL gives the input focus on X11 only).
#pragma once

struct SDL_Window;

namespace zz {

// Before the window is first shown: stamps it with the X server's current time as the user's
// last action, and with the startup notification id of DESKTOP_STARTUP_ID when there is one.
void MarkStartedByUser(SDL_Window* window);

// Once the window is shown: asks the window manager to activate it (with that time), ends the
// startup notification, raises the window and gives it the input focus.
void TakeInputFocus(SDL_Window* window);

// The window was shown again (mapped anew by another client): without a window manager nobody
// else gives it the focus back.
void TakeInputFocusAgain(SDL_Window* window);

}  // namespace zz
