// Nothing drawn over the card on air. A notification daemon (dunst, xfce4-notifyd) and other
// popups map override-redirect windows, which no window manager stacks, at the top of the stack,
// above a full-screen window too; without a window manager every new window maps there. The
// card cannot raise itself above them under a window manager: the root's child is then the window
// manager's frame, which only the window manager moves, and it knows nothing of override-redirect
// windows. So the guard hears the root's children mapped and restacked, and puts each window that
// no window manager stacks and that is drawn over the card's place just beneath the card's frame
// (or the card, without one), which the server does for any client at once.
#pragma once

#include <xcb/xcb.h>

#include <optional>

#include "display/geometry/screen_area.h"

namespace zz {

class XConnection;

class StackingGuard {
 public:
  // For the card's X window; the root's substructure events must be selected on the connection.
  StackingGuard(const XConnection& x, xcb_window_t card);

  // Takes note of one event of the connection: a child of the root mapped, moved or restacked.
  void Hear(const xcb_generic_event_t& event);
  // After the events are read, and once at first: puts beneath the card every window over it
  // that no window manager stacks (a few round trips, only when something moved).
  void Keep();

 private:
  xcb_window_t TopLevel() const;
  std::optional<ScreenArea> CardArea() const;

  const XConnection& x_;
  xcb_window_t card_;
  bool heard_ = true;  // a popup may be up already as the card starts
};

}  // namespace zz
