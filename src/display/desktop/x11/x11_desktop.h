// The desktop of an X server: the monitors by their RandR names, the claim by a selection, the
// window activated as started by the user and then kept over its monitor, the screen savers held
// off and the keyboard taken back (x11_desktop_window). It owns the one X connection of its own
// and the handler of protocol errors on SDL's.
#pragma once

#include <memory>

#include "display/desktop/desktop.h"

struct _XDisplay;  // Xlib's Display, SDL's connection

namespace zz {

class Clock;
class XConnection;
class ProtocolErrorsKeepOn;

class X11Desktop final : public Desktop {
 public:
  // Once SDL's X11 video has started; null when the display cannot be reached a second time (SDL's
  // video then goes on without what only the desktop gives).
  static std::unique_ptr<X11Desktop> Open(Clock& clock);
  ~X11Desktop() override;

  std::vector<MonitorListing> ListMonitors() override;
  OrFailure<std::unique_ptr<MonitorClaim>> ClaimMonitor(const MonitorListing& monitor) override;
  int32_t ScreenDepth() override;
  std::optional<OutputRange> RangeOf(const MonitorListing& monitor) override;
  std::unique_ptr<DesktopWindow> Show(SDL_Window* window, WindowRole role) override;
  // With the server grabbed on SDL's own connection, which carries both presents: SDL waits for
  // each present's end on it, so a grab on any other connection would hold SDL's presents too.
  void PresentTogether(const std::function<void()>& present) override;

 private:
  X11Desktop(std::unique_ptr<XConnection> x, Clock& clock);
  void ShowWithoutKeyboard(SDL_Window* window, unsigned int xWindow);
  void GiveTheCardTheKeyboardBack();

  std::unique_ptr<XConnection> x_;
  Clock& clock_;
  std::unique_ptr<ProtocolErrorsKeepOn> errors_;
  ::_XDisplay* sdlDisplay_ = nullptr;  // SDL's connection, as its windows tell it
  // Whether a window manager was at work as SDL's video started, when SDL looked for one too.
  bool windowManager_ = false;
  SDL_Window* card_ = nullptr;  // the card's window, once shown
};

}  // namespace zz
