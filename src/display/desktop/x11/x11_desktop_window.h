// What the X11 desktop does for the card's window once it is shown: the keyboard given to it at
// once and taken back where window managers or ending programs leave it elsewhere, the window kept
// over its place, and xscreensaver told of activity.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>

#include "display/desktop/desktop.h"
#include "display/desktop/x11/active_window_watch.h"
#include "display/desktop/x11/place_follower.h"

namespace zz {

class XConnection;

class X11DesktopWindow final : public DesktopWindow {
 public:
  // Shows the hidden window as started by the user and gives it the keyboard. `xWindow`: its X
  // window, kNoXWindow where SDL does not tell it (then SDL alone shows and raises it).
  static std::unique_ptr<X11DesktopWindow> Show(const XConnection& x, SDL_Window* window,
                                                xcb_window_t xWindow);

  void TakeKeyboard() override;
  void TakeKeyboardFromNobody() override;
  void Follow() override;
  void HoldScreenSaverOff() override;
  void HearWindowManager() override;

 private:
  X11DesktopWindow(const XConnection& x, SDL_Window* window, xcb_window_t xWindow);

  const XConnection& x_;
  SDL_Window* window_;
  std::unique_ptr<PlaceFollower> follower_;  // null when the window covers neither screen nor monitor
  std::optional<ActiveWindowWatch> watch_;   // none without the X window
};

}  // namespace zz
