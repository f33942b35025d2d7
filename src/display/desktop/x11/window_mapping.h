// A window mapped through the window manager, which can lose the request: openbox drops what comes
// between its taking the root window's redirection and its listening for events, and SDL waits for
// a window's mapping without end, so a card shown then would never appear and never take a key.
#pragma once

#include <xcb/xcb.h>

struct SDL_Window;

namespace zz {

class Clock;
class XConnection;

// Whether a client (a window manager) takes the mapping of the root's children on itself.
bool MappingRedirected(const XConnection& x);

// Asks for the window's mapping, and again each second while it is not mapped, up to ten seconds;
// whether it is mapped.
bool MapThroughWindowManager(const XConnection& x, Clock& clock, xcb_window_t window);

// Shows SDL's hidden window, mapped through the window manager first where one redirects the
// mapping, so that SDL finds it mapped and does not wait for it. A window the window manager left
// unmapped is said on standard error.
void ShowThroughWindowManager(const XConnection& x, Clock& clock, SDL_Window* window, xcb_window_t xWindow);

}  // namespace zz
