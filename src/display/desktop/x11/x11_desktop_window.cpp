#include "display/desktop/x11/x11_desktop_window.h"

#include <SDL.h>

#include "display/desktop/x11/screen_saver_beat.h"
#include "display/desktop/x11/x_connection.h"
#include "display/failure/sdl_failure.h"

namespace zz {
std::unique_ptr<X11DesktopWindow> X11DesktopWindow::Keep(const XConnection& x, SDL_Window* window,
                                                         xcb_window_t xWindow, WindowRole role) {
  auto kept = std::unique_ptr<X11DesktopWindow>(new X11DesktopWindow(x, window, xWindow, role));
  kept->TakeKeyboard();
  return kept;
}

X11DesktopWindow::X11DesktopWindow(const XConnection& x, SDL_Window* window, xcb_window_t xWindow,
                                   WindowRole role)
    : x_(x), window_(window), role_(role) {
  if (xWindow == kNoXWindow) return;
  follower_ = PlaceFollower::ForWindow(x, xWindow);
  if (role_ == WindowRole::card) watch_.emplace(x, xWindow);
}

// Not SDL_RaiseWindow: its activation request carries no time. SDL gives the input focus itself.
void X11DesktopWindow::TakeKeyboard() {
  if (role_ != WindowRole::card) return;
  if (SDL_SetWindowInputFocus(window_) != 0) ReportSdlFailure("cannot take the input focus");
}

void X11DesktopWindow::TakeKeyboardFromNobody() {
  if (role_ == WindowRole::card && KeyboardOnNobody(x_)) TakeKeyboard();
}

void X11DesktopWindow::Follow() {
  if (follower_ != nullptr) follower_->Follow();
}

void X11DesktopWindow::HoldScreenSaverOff() {
  if (role_ == WindowRole::card) BeatScreenSaver(x_);
}

void X11DesktopWindow::HearWindowManager() {
  if (watch_ && watch_->NamedActiveWithoutKeyboard()) TakeKeyboard();
}

}  // namespace zz
