/*
 * Opens a second XCB connection to the server behind SDL's window and keeps that server's root and
 * the window's id. ForWindow connects by SDL's display name and finds the root of the screen
 * number xcb reports, the destructor disconnects, and Atoms interns a batch of names.
 */
#include "display/window/x_side_connection.h"

#if defined(SDL_VIDEO_DRIVER_X11)

#include "display/window/x11_window.h"

namespace zz {

namespace {

xcb_window_t RootOf(xcb_connection_t* xcb, int screenNumber) {
  xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(xcb));
  // A screen number past the end leaves rem at zero, so the root comes out as kNoXWindow.
  for (int i = 0; i < screenNumber && screen.rem > 0; ++i) xcb_screen_next(&screen);
  return screen.rem > 0 ? screen.data->root : kNoXWindow;
}

}  // namespace

std::unique_ptr<XSideConnection> XSideConnection::ForWindow(SDL_Window* window) {
  const std::optional<X11Window> x11 = X11WindowOf(window);
  if (!x11) return nullptr;
  int screenNumber = 0;
  // SDL's own display name, so that both connections reach the same server.
  xcb_connection_t* xcb = xcb_connect(DisplayString(x11->display), &screenNumber);
  // A connection with an error is not asked for its root.
  const xcb_window_t root = xcb_connection_has_error(xcb) == 0 ? RootOf(xcb, screenNumber) : kNoXWindow;
  if (root == kNoXWindow) {
    xcb_disconnect(xcb);  // an xcb connection is always freed so, even one that failed
    return nullptr;
  }
  return std::unique_ptr<XSideConnection>(
      new XSideConnection(xcb, root, static_cast<xcb_window_t>(x11->window)));
}

XSideConnection::~XSideConnection() {
  xcb_disconnect(xcb_);
}

std::vector<xcb_atom_t> XSideConnection::Atoms(std::initializer_list<const char*> names) const {
  // Every request goes out before any reply is read, so three names cost one round trip, not
  // three.
  std::vector<xcb_intern_atom_cookie_t> asked;
  for (const char* name : names)
    asked.push_back(xcb_intern_atom(xcb_, 0, static_cast<uint16_t>(SDL_strlen(name)), name));
  std::vector<xcb_atom_t> atoms;
  for (const xcb_intern_atom_cookie_t cookie : asked) {
    const XReply<xcb_intern_atom_reply_t> reply = Answer(xcb_intern_atom_reply, cookie);
    // One failed reply empties the whole result, so callers need only check for empty.
    if (reply == nullptr) return {};
    atoms.push_back(reply->atom);
  }
  return atoms;
}

}  // namespace zz

#endif
