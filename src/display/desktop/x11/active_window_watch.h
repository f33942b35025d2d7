// The keyboard back to the card when the window manager gives it back in name only. xfwm4 gives a
// window that another program opens over the card the keyboard (the card stays above it); once
// that window closes, it names the card its active window again but leaves the input focus on a
// window of its own, so the operator's keys would go nowhere. The watch hears the active window the
// window manager announces on the root window, and tells when that is the card while the keyboard
// is elsewhere. It never tells to take the keyboard from a window the window manager has made
// active.
#pragma once

#include <xcb/xcb.h>

namespace zz {

class XConnection;

class ActiveWindowWatch {
 public:
  // For the card's X window; the root's property changes must be selected on the connection.
  ActiveWindowWatch(const XConnection& x, xcb_window_t window);

  // Takes note of one event of the connection: the root's active window announced.
  void Hear(const xcb_generic_event_t& event);
  // After the events are read: whether the window manager has since named the card active while
  // the keyboard is on another window.
  bool NamedActiveWithoutKeyboard();

 private:
  bool ActiveButNotFocused() const;

  const XConnection& x_;
  xcb_window_t window_;
  bool announced_ = false;
};

// Whether the keyboard is on no window at all: X's focus on None (keys go nowhere) or PointerRoot
// (keys go wherever the pointer is), where a program that held it leaves it on ending on a desktop
// without a window manager.
bool KeyboardOnNobody(const XConnection& x);

}  // namespace zz
