// What the X11 desktop does for a window of the card once it is shown. The card's window is given
// the keyboard at once and takes it back where window managers or ending programs leave it
// elsewhere, tells xscreensaver of activity, is kept over its place, above every popup and shown
// where a window manager iconifies it. Its key's window is only
// kept over its place: it is marked so that no window manager gives it the keyboard, and never
// asks for it.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>

#include "display/desktop/desktop.h"
#include "display/desktop/x11/active_window_watch.h"
#include "display/desktop/x11/iconic_watch.h"
#include "display/desktop/x11/place_follower.h"
#include "display/desktop/x11/stacking_guard.h"

namespace zz {

class XConnection;

class X11DesktopWindow final : public DesktopWindow {
 public:
  // What the desktop does for the window just shown in its role; the card's is given the keyboard
  // at once. `xWindow`: its X window, kNoXWindow where SDL does not tell it.
  static std::unique_ptr<X11DesktopWindow> Keep(const XConnection& x, SDL_Window* window,
                                                xcb_window_t xWindow, WindowRole role);

  void TakeKeyboard() override;
  void TakeKeyboardFromNobody() override;
  void Follow() override;
  void HoldScreenSaverOff() override;
  void HearWindowManager() override;

 private:
  X11DesktopWindow(const XConnection& x, SDL_Window* window, xcb_window_t xWindow, WindowRole role);

  const XConnection& x_;
  SDL_Window* window_;
  xcb_window_t xWindow_;
  WindowRole role_;
  std::unique_ptr<PlaceFollower> follower_;  // null when the window covers neither screen nor monitor
  // The card's, with its X window: all hear the connection's events, which only the card reads.
  std::optional<ActiveWindowWatch> watch_;
  std::optional<StackingGuard> guard_;
  std::optional<IconicWatch> iconic_;  // the key's too, with its X window
  bool keyboardOnceMapped_ = false;    // the keyboard asked for while the card was not mapped
};

}  // namespace zz
