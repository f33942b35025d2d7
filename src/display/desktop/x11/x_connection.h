// The X11 desktop's one connection to the display server, through xcb: everything the card asks
// of an X desktop beyond SDL's video goes over it, beside SDL's own connection. Its requests'
// errors come back to it alone (a window gone between two requests is an answer, never an X error
// on SDL's connection), and the events it asks for are its own. The atoms it speaks with are
// looked up once, as it opens.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace zz {

constexpr xcb_window_t kNoXWindow = XCB_WINDOW_NONE;
constexpr xcb_atom_t kNoAtom = XCB_ATOM_NONE;

struct FreeXReply {
  void operator()(void* reply) const { std::free(reply); }
};
// A reply or event as xcb hands it over, to be freed.
template <typename T>
using XReply = std::unique_ptr<T, FreeXReply>;

// The atoms the desktop speaks with, each with the name the server knows it by: the enum and the
// names asked for as the connection opens are both made from this one list.
#define ZZ_X_ATOMS(ATOM)                                                                                \
  ATOM(netActiveWindow, "_NET_ACTIVE_WINDOW")          /* the window manager's active window */         \
  ATOM(netWmUserTime, "_NET_WM_USER_TIME")             /* the time of the user's last action */         \
  ATOM(netStartupId, "_NET_STARTUP_ID")                /* the startup notification of a launch */       \
  ATOM(netStartupInfoBegin, "_NET_STARTUP_INFO_BEGIN") /* a startup message's first piece */            \
  ATOM(netStartupInfo, "_NET_STARTUP_INFO")            /* its further pieces */                         \
  ATOM(utf8String, "UTF8_STRING")                                                                       \
  ATOM(wmState, "WM_STATE")                        /* normal or iconic, as the window manager has it */ \
  ATOM(screensaverVersion, "_SCREENSAVER_VERSION") /* marks xscreensaver's own window */                \
  ATOM(screensaver, "SCREENSAVER")                 /* the type of a request to xscreensaver */          \
  ATOM(deactivate, "DEACTIVATE")                   /* the request: as if the user were active */        \
  ATOM(timeStamp, "_ZIZEZED_TIME_STAMP")           /* our own, changed to learn the server's time */

#define ZZ_X_ATOM_VALUE(value, name) value,
enum class XAtom : std::size_t { ZZ_X_ATOMS(ZZ_X_ATOM_VALUE) count };
#undef ZZ_X_ATOM_VALUE

class XConnection {
 public:
  // The connection to the display SDL's video uses (DISPLAY), with the atoms; null when the
  // display cannot be reached a second time or does not answer.
  static std::unique_ptr<XConnection> Open();
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  xcb_connection_t* get() const { return xcb_; }
  int screenNumber() const { return screenNumber_; }
  const xcb_screen_t& screen() const { return *screen_; }
  xcb_window_t root() const { return screen_->root; }
  xcb_atom_t atom(XAtom name) const { return atoms_[static_cast<std::size_t>(name)]; }

  // The atom of any other name (made when the server has none yet); kNoAtom on no answer.
  xcb_atom_t Intern(std::string_view name) const;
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
  // A round trip: every request sent before has been carried out by the server when it returns,
  // so that a request SDL sends next on its own connection comes after them.
  void Sync() const;
  void Flush() const { xcb_flush(xcb_); }

 private:
  XConnection(xcb_connection_t* xcb, int screenNumber, xcb_screen_t* screen);
  bool InternAll();

  xcb_connection_t* xcb_;
  int screenNumber_;
  xcb_screen_t* screen_;  // in the connection's setup
  std::array<xcb_atom_t, static_cast<std::size_t>(XAtom::count)> atoms_{};
};

}  // namespace zz
