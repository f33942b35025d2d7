#include "display/desktop/x11/x11_desktop_window.h"

#include <SDL.h>

#include "display/desktop/x11/screen_saver_beat.h"
#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

bool Viewable(const XConnection& x, xcb_window_t window) {
  const auto attributes =
      x.Answer(xcb_get_window_attributes_reply, xcb_get_window_attributes(x.get(), window));
  return attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

}  // namespace

std::unique_ptr<X11DesktopWindow> X11DesktopWindow::Keep(const XConnection& x, SDL_Window* window,
                                                         xcb_window_t xWindow, WindowRole role) {
  auto kept = std::unique_ptr<X11DesktopWindow>(new X11DesktopWindow(x, window, xWindow, role));
  kept->TakeKeyboard();
  return kept;
}

X11DesktopWindow::X11DesktopWindow(const XConnection& x, SDL_Window* window, xcb_window_t xWindow,
                                   WindowRole role)
    : x_(x), window_(window), xWindow_(xWindow), role_(role) {
  if (xWindow == kNoXWindow) return;
  follower_ = PlaceFollower::ForWindow(x, xWindow);
  iconic_.emplace(x, xWindow);
  if (role_ != WindowRole::card) return;
  // The root's: the active window announced, and its children mapped, moved and restacked.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x.get(), x.root(), XCB_CW_EVENT_MASK, &events);
  watch_.emplace(x, xWindow);
  guard_.emplace(x, xWindow);
}

// Not SDL_RaiseWindow: its activation request carries no time. SDL gives the input focus itself.
// SDL refuses only a window that is not mapped, as the card is while a window manager started anew
// takes it on: the keyboard is taken once it is mapped again, and that is no failure.
void X11DesktopWindow::TakeKeyboard() {
  if (role_ != WindowRole::card) return;
  if (SDL_SetWindowInputFocus(window_) != 0) keyboardOnceMapped_ = true;
}

void X11DesktopWindow::TakeKeyboardFromNobody() {
  if (role_ == WindowRole::card && KeyboardOnNobody(x_)) TakeKeyboard();
}

// The key's window, iconified by a window manager started anew as the card's can be, is looked at
// here: only the card's reads the connection's events.
void X11DesktopWindow::Follow() {
  if (follower_ != nullptr) follower_->Follow();
  if (role_ == WindowRole::key && iconic_) {
    iconic_->LookAgain();
    iconic_->Restore();
  }
}

void X11DesktopWindow::HoldScreenSaverOff() {
  if (role_ == WindowRole::card) BeatScreenSaver(x_);
}

// Every event of the connection goes to each that listens (errors of requests without replies
// among them, which are dropped).
void X11DesktopWindow::HearWindowManager() {
  if (!watch_) return;
  bool windowGone = false;
  while (const auto event = x_.NextEvent()) {
    watch_->Hear(*event);
    guard_->Hear(*event);
    iconic_->Hear(*event);
    const uint8_t type = event->response_type & 0x7f;
    windowGone = windowGone || type == XCB_UNMAP_NOTIFY || type == XCB_DESTROY_NOTIFY;
  }
  // openbox started anew does not always give the card the keyboard back.
  keyboardOnceMapped_ = iconic_->Restore() || keyboardOnceMapped_;
  guard_->Keep();
  if (watch_->NamedActiveWithoutKeyboard()) TakeKeyboard();
  // The window manager, still taking the card on, may unmap it between the look and the request:
  // asked again after the next present then, not said as a failure.
  if (keyboardOnceMapped_ && Viewable(x_, xWindow_))
    keyboardOnceMapped_ = SDL_SetWindowInputFocus(window_) != 0;
  // A window the guard put beneath the card uncovers nothing as it goes, so the card hears of no
  // expose: the keyboard it leaves on nobody is taken back here. The card itself may be the one
  // unmapped, and an unmapped window cannot take the keyboard.
  if (windowGone && Viewable(x_, xWindow_)) TakeKeyboardFromNobody();
}

}  // namespace zz
