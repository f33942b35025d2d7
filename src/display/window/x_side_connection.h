// A connection of the platform side's own to the X display of the window, through xcb, for what
// is asked of the desktop around the card beside SDL's work. Its requests' errors come back to it
// alone (a window gone between two requests is an answer, never an X error on SDL's connection),
// and the events it asks for are its own.
#pragma once

#include <SDL.h>

#if defined(SDL_VIDEO_DRIVER_X11)

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

namespace zz {

constexpr xcb_window_t kNoXWindow = XCB_WINDOW_NONE;
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

struct FreeXReply {
  void operator()(void* reply) const { std::free(reply); }
};
// A reply or event as xcb hands it over, to be freed.
template <typename T>
using XReply = std::unique_ptr<T, FreeXReply>;

class XSideConnection {
 public:
  // A connection to the window's X display; null on other window systems, or when the display
  // cannot be reached a second time.
  static std::unique_ptr<XSideConnection> ForWindow(SDL_Window* window);
  ~XSideConnection();
  XSideConnection(const XSideConnection&) = delete;
  XSideConnection& operator=(const XSideConnection&) = delete;

  xcb_connection_t* get() const { return xcb_; }
  xcb_window_t root() const { return root_; }
  xcb_window_t window() const { return window_; }  // the SDL window's own

  // The atoms of the names, in their order, all asked at once (one round trip); none when the
  // server does not answer.
  std::vector<xcb_atom_t> Atoms(std::initializer_list<const char*> names) const;
  // Waits for the reply to the request of the cookie; null on an error, which is dropped.
  template <typename T, typename Cookie>
  XReply<T> Answer(T* (*reply)(xcb_connection_t*, Cookie, xcb_generic_error_t**), Cookie cookie) const {
    xcb_generic_error_t* error = nullptr;
    XReply<T> answer(reply(xcb_, cookie, &error));
    std::free(error);
    return answer;
  }
  // The next event (or error of a request without reply) already received; null when none.
  XReply<xcb_generic_event_t> NextEvent() const {
    return XReply<xcb_generic_event_t>(xcb_poll_for_event(xcb_));
  }

 private:
  XSideConnection(xcb_connection_t* xcb, xcb_window_t root, xcb_window_t window)
      : xcb_(xcb), root_(root), window_(window) {}

  xcb_connection_t* xcb_;
  xcb_window_t root_;
  xcb_window_t window_;
};

}  // namespace zz

#endif
