// The card back on its monitor when a window manager iconifies it. openbox, started anew while the
// card is on air (a desktop's settings applied, a crash), now and then takes the card on as iconic
// (its WM_STATE Iconic, _NET_WM_STATE_HIDDEN) and leaves it unmapped: the card's monitor shows the
// desktop while the card goes on drawing for nobody. A request to map an iconic window asks the
// window manager to show it again (ICCCM 4.1.4), as a taskbar does.
#pragma once

#include <xcb/xcb.h>

namespace zz {

class XConnection;

class IconicWatch {
 public:
  // Listens to the card window's property changes on the connection.
  IconicWatch(const XConnection& x, xcb_window_t card);

  // Takes note of one event of the connection: the window manager's state of the card changed.
  void Hear(const xcb_generic_event_t& event);
  // Has the next Restore look whatever was heard: for a window whose events nobody reads (the
  // key's), looked at every so often instead.
  void LookAgain() { heard_ = true; }
  // After the events are read: asks for the card to be shown when the window manager has made it
  // iconic since. Whether a window manager has since taken the card on as a normal window (started
  // anew, or showing it again): the card is to take the keyboard once it is mapped.
  bool Restore();

 private:
  bool Iconic() const;  // else normal, as the window manager has it

  const XConnection& x_;
  xcb_window_t card_;
  bool heard_ = false;
};

}  // namespace zz
